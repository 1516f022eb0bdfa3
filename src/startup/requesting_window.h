// The window that asked for the settings dialog: Windows' Screen Saver settings pass their own
// window on the command line as "/c:" and its handle in unsigned decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo {

// The handle's number from the arguments after the program's path; nothing for "/c" alone, an
// empty command line, or a number that is missing, malformed, 0 or too large.
std::optional<std::uint64_t> RequestingWindowNumber(std::string_view arguments);

}  // namespace velmo
