// Formatting of the numbers the dialog shows.
#include "dialog/answer_label.h"

#include <cstdio>

#include "core/numbers.h"

namespace velmo {

std::string NumberBoxText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value == 0 ? 0.0 : value);
  return text;
}

std::string AnswerLabelText(const std::string& box_text) {
  return NumberBoxText(ParseNumber(box_text).value_or(0) * 0.001) + " 秒";
}

}  // namespace velmo
