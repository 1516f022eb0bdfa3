// The trace's JSON: strings escaped, numbers in their shortest form, fields in order.
#include <gtest/gtest.h>

#include "trace/trace_line.h"

namespace velmo {
namespace {

TEST(TraceLine, strings_are_escaped_and_utf8_passes_through) {
  struct Case {
    const char* text;
    const char* json;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"エラー発生！", "\"エラー発生！\""},
      {"a\r\nb", "\"a\\r\\nb\""},
      {"quote \" and \\", "\"quote \\\" and \\\\\""},
      {"\x01\x1f", "\"\\u0001\\u001f\""},
      {"C:\\velmo\\zzz\\", "\"C:\\\\velmo\\\\zzz\\\\\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(TraceLine, numbers_print_whole_values_without_fraction_and_singles_shortest) {
  struct Case {
    double value;
    const char* json;
  };
  const Case cases[] = {
      {0, "0"},         {-488, "-488"},  {191.5, "191.5"},
      {static_cast<double>(819.2f), "819.2"},  {0.1, "0.1"},
      {static_cast<double>(1024.0f / 3.0f), "341.33334"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonNumber(c.value), c.json) << c.value;
  EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
}

TEST(TraceLine, a_line_holds_time_op_and_fields_in_order) {
  TraceLine line(1500, "ReadPicture");
  line.Field("path", "C:\\a.bmp").Field("ok", true).Field("width", 640).Field("x", 191.5);
  EXPECT_EQ(line.Finish(),
            "{\"t\":1500,\"op\":\"ReadPicture\",\"path\":\"C:\\\\a.bmp\",\"ok\":true,\"width\":640,\"x\":191.5}");
}

}  // namespace
}  // namespace velmo
