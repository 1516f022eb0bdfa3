// Formatting of the numbers the dialog shows.
#include "dialog/answer_label.h"

#include <charconv>
#include <system_error>

#include "core/numbers.h"

namespace velmo {

std::string NumberBoxText(double value) {
  if (value == 0) return "0";
  // Rounded to 15 significant digits first. Any decimal of 15 digits or fewer comes back
  // unchanged from a double, so the shortest plain form of the rounded value shows exactly those
  // digits, without the trailing zeros or the exponent that printf's %g would give.
  char scientific[32];
  const auto rounded_end =
      std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, 14).ptr;
  double rounded = value;
  std::from_chars(scientific, rounded_end, rounded);
  // The widest plain form, of the largest double, has 309 digits; the longest, of the smallest,
  // 340 characters.
  char plain[400];
  const auto plain_end = std::to_chars(plain, plain + sizeof plain, rounded, std::chars_format::fixed).ptr;
  return std::string(plain, plain_end);
}

std::string AnswerLabelText(const std::string& box_text) {
  return NumberBoxText(ParseNumber(box_text).value_or(0) * 0.001) + " 秒";
}

}  // namespace velmo
