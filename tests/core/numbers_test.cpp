// The one numeric parser and the one rounding rule.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace velmo {
namespace {

template <typename Number>
std::string Shown(const std::optional<Number>& number) {
  if (!number) return "no number";
  std::ostringstream text;
  text << *number;
  return text.str();
}

struct ParseCase {
  std::string text;
  std::optional<double> expected;  // nullopt: no number
};

TEST(ParseNumber, takes_signed_decimals_with_a_fraction_and_nothing_else) {
  const ParseCase cases[] = {
      {"", std::nullopt},
      {" ", std::nullopt},
      {"\t", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1 2", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"-.", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1-", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e3", std::nullopt},
      {"1E3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,000", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"abc", std::nullopt},
      {"１２", std::nullopt},
      {"12", 12},
      {"0", 0},
      {"007", 7},
      {"+8", 8},
      {"-3.5", -3.5},
      {".5", 0.5},
      {"+.5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"-5.", -5},
      {"60000.125", 60000.125},
      {"2147483648", 2147483648.0},
  };
  for (const ParseCase& c : cases) {
    const std::optional<double> got = ParseNumber(c.text);
    EXPECT_EQ(got, c.expected) << "\"" << c.text << "\": expected " << Shown(c.expected)
                               << ", got " << Shown(got);
  }
}

TEST(RoundHalfEven, halves_go_to_the_even_neighbour_and_the_rest_to_the_nearest) {
  const struct {
    double value;
    double expected;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-3.5, -4},
      {2.4999, 2},
      {2.5001, 3},
      {-2.4999, -2},
      {-2.5001, -3},
      {7, 7},
      {-7, -7},
      {0, 0},
      {32767.5, 32768},
      {32766.5, 32766},
      {-32768.5, -32768},
      {2147483646.5, 2147483646},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.expected)
        << c.value << ": expected " << c.expected << ", got " << RoundHalfEven(c.value);
  }
}

struct WholeCase {
  std::string text;
  WholeWidth width;
  std::optional<std::int32_t> expected;  // nullopt: no number of the field
};

TEST(ParseWhole, rounds_half_to_even_then_checks_the_field_width) {
  const WholeCase cases[] = {
      {"12", WholeWidth::k16, 12},
      {"2.5", WholeWidth::k16, 2},
      {"3.5", WholeWidth::k16, 4},
      {"-2.5", WholeWidth::k16, -2},
      {"-0.4", WholeWidth::k16, 0},
      {"32767", WholeWidth::k16, 32767},
      {"32767.4", WholeWidth::k16, 32767},
      {"32767.5", WholeWidth::k16, std::nullopt},
      {"32768", WholeWidth::k16, std::nullopt},
      {"-32768", WholeWidth::k16, -32768},
      {"-32768.5", WholeWidth::k16, -32768},
      {"-32769", WholeWidth::k16, std::nullopt},
      {"32768", WholeWidth::k32, 32768},
      {"2147483647", WholeWidth::k32, 2147483647},
      {"2147483647.5", WholeWidth::k32, std::nullopt},
      {"2147483648", WholeWidth::k32, std::nullopt},
      {"-2147483648", WholeWidth::k32, -2147483647 - 1},
      {"-2147483648.5", WholeWidth::k32, -2147483647 - 1},
      {"-2147483649", WholeWidth::k32, std::nullopt},
      {"99999999999999999999", WholeWidth::k32, std::nullopt},
      {"1" + std::string(400, '0'), WholeWidth::k32, std::nullopt},
      {"", WholeWidth::k32, std::nullopt},
      {" 5", WholeWidth::k32, std::nullopt},
      {"abc", WholeWidth::k16, std::nullopt},
      {"1e3", WholeWidth::k32, std::nullopt},
      {".5", WholeWidth::k16, 0},
      {"5.", WholeWidth::k16, 5},
  };
  for (const WholeCase& c : cases) {
    const std::optional<std::int32_t> got = ParseWhole(c.text, c.width);
    const char* width = c.width == WholeWidth::k16 ? "16" : "32";
    EXPECT_EQ(got, c.expected) << "\"" << c.text << "\" as " << width << "-bit: expected "
                               << Shown(c.expected) << ", got " << Shown(got);
  }
}

}  // namespace
}  // namespace velmo
