// Conversion between the core's UTF-8 text and code page 932 (Shift_JIS), the settings file's
// encoding on disk whatever the machine's own code page.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

class Cp932Codec {
 public:
  virtual ~Cp932Codec() = default;
  // Code page 932 bytes of a UTF-8 text; a character with no code-page-932 form becomes "?".
  virtual std::string ToCp932(std::string_view utf8) = 0;
  // UTF-8 text of code page 932 bytes, converted as far as the bytes form valid characters:
  // the conversion stops before the first invalid sequence. Never fails.
  virtual std::string FromCp932(std::string_view cp932) = 0;
};

}  // namespace velmo
