// Letter-case rules for the ASCII letters of setting words and switches; Japanese text has no
// letter case, so only ASCII letters are folded.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

std::string AsciiUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace velmo
