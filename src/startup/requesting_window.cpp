// Reading the requesting window's handle from "/c:NNNN".
#include "startup/requesting_window.h"

#include <limits>

namespace velmo {

std::optional<std::uint64_t> RequestingWindowNumber(std::string_view arguments) {
  if (arguments.size() < 4 || arguments[0] != '/' || (arguments[1] != 'c' && arguments[1] != 'C') ||
      arguments[2] != ':') {
    return std::nullopt;
  }
  std::uint64_t number = 0;
  std::size_t position = 3;
  for (; position < arguments.size() && arguments[position] >= '0' && arguments[position] <= '9'; ++position) {
    const auto digit = static_cast<std::uint64_t>(arguments[position] - '0');
    if (number > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
  }
  // Digits only, to the end or to a blank before anything the system may add later.
  if (position == 3) return std::nullopt;
  if (position < arguments.size() && arguments[position] != ' ' && arguments[position] != '\t') return std::nullopt;
  if (number == 0) return std::nullopt;
  return number;
}

}  // namespace velmo
