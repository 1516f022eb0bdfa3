// The answer labels beside the millisecond boxes: the box's number times 0.001, then " 秒".
#pragma once

#include <string>

namespace velmo {

// Up to 15 significant digits and no superfluous zeros: 3, 0.5, 0.01, 0.2. A box that holds no
// number shows 0.
std::string AnswerLabelText(const std::string& box_text);

// A number as the boxes show it: in decimals with up to 15 significant digits, no superfluous
// zeros and never an exponent (0.00001, 100000000000000000), so the program's own parser reads it
// back. Infinities, which only a box text beyond the range of a double gives, read "inf".
std::string NumberBoxText(double value);

}  // namespace velmo
