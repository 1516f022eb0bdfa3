// The requesting window's handle on the settings command line "/c:NNNN".
#include "startup/requesting_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo {
namespace {

// Feeds argument strings to the parser and expects either the whole number after "/c:" or no value
// at all.
TEST(RequestingWindow, the_number_after_c_colon_in_unsigned_decimal) {
  struct Case {
    std::string_view arguments;
    std::optional<std::uint64_t> expected;
  };
  // The largest 64-bit value, 18446744073709551615, is accepted, and one more gives no value
  // instead of wrapping round to 0. A blank or tab ends the number, but a letter as in "12ab"
  // rejects it whole.
  const Case cases[] = {
      {"/c:1234", 1234},
      {"/C:1234", 1234},
      {"/c:66082", 66082},
      {"/c:4294967295", 4294967295u},
      {"/c:18446744073709551615", 18446744073709551615u},
      {"/c:1234 ", 1234},
      {"/c:1234\tmore", 1234},
      {"/C", std::nullopt},
      {"/c", std::nullopt},
      {"", std::nullopt},
      {"/c:", std::nullopt},
      {"/c: 1234", std::nullopt},
      {"/c 1234", std::nullopt},
      {"/c:0", std::nullopt},
      {"/c:-5", std::nullopt},
      {"/c:12ab", std::nullopt},
      {"/c:0x1A", std::nullopt},
      {"/c:18446744073709551616", std::nullopt},
      {"/s:1234", std::nullopt},
      {"/p 1234", std::nullopt},
      {" /c:1234", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RequestingWindowNumber(c.arguments), c.expected) << "arguments \"" << c.arguments << "\"";
  }
}

}  // namespace
}  // namespace velmo
