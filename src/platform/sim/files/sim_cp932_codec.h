// Code page 932 conversion of the simulated desktop, done by iconv.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "settings/cp932_codec.h"

namespace velmo::sim {

class IconvConversion;

class IconvCp932Codec : public Cp932Codec {
 public:
  // Throws velmo::Failure when the system's iconv knows no code page 932.
  IconvCp932Codec();
  ~IconvCp932Codec() override;

  std::string ToCp932(std::string_view utf8) override;
  std::string FromCp932(std::string_view cp932) override;

 private:
  std::unique_ptr<IconvConversion> to_cp932_;
  std::unique_ptr<IconvConversion> from_cp932_;
};

}  // namespace velmo::sim
