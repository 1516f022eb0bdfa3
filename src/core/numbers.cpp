// Decimal parsing and half-to-even rounding shared by every reader of numbers.
#include "core/numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace velmo {

std::optional<double> ParseNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  // The text is plain decimal now; strtod reads it the same in every locale we run under
  // because the core never changes the C locale.
  return std::strtod(std::string(text).c_str(), nullptr);
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::optional<std::int32_t> ParseWhole(std::string_view text, WholeWidth width) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) return std::nullopt;
  const double whole = RoundHalfEven(*number);
  const double low = width == WholeWidth::k16 ? std::numeric_limits<std::int16_t>::min()
                                              : std::numeric_limits<std::int32_t>::min();
  const double high = width == WholeWidth::k16 ? std::numeric_limits<std::int16_t>::max()
                                               : std::numeric_limits<std::int32_t>::max();
  if (!(whole >= low && whole <= high)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace velmo
