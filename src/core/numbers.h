// The program's one numeric parser and one rounding rule, so that a text accepted anywhere
// (settings reader, dialog check, saver) converts to the same number everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo {

// Decimal text with an optional sign and an optional fractional part: "12", "-3.5", "+.5", "7.".
// No blanks, exponents, digit grouping or hexadecimal. Anything else gives nullopt.
std::optional<double> ParseNumber(std::string_view text);

// Nearest whole number, a half going to the even neighbour (2.5 gives 2, -2.5 gives -2).
double RoundHalfEven(double value);

enum class WholeWidth { k16, k32 };

// The text's number rounded to a whole number that fits the signed field; nullopt when the text
// is no number or the rounded value falls outside the field.
std::optional<std::int32_t> ParseWhole(std::string_view text, WholeWidth width);

}  // namespace velmo
