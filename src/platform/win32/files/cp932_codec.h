// Code page 932 conversion by the system's own tables, whatever the machine's code page.
#pragma once

#include "settings/cp932_codec.h"

namespace velmo::win32 {

class Win32Cp932Codec : public Cp932Codec {
 public:
  std::string ToCp932(std::string_view utf8) override;
  std::string FromCp932(std::string_view cp932) override;
};

}  // namespace velmo::win32
