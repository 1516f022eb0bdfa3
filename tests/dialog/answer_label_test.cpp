// The numbers the dialog writes into its boxes and answer labels: decimals with at most 15
// significant digits, no superfluous zeros, never an exponent, and always readable back.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numbers.h"
#include "dialog/answer_label.h"
#include "support/dialog_session.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::Field;
using testing::SimHarness;

TEST(NumberText, numbers_are_written_in_decimals_with_up_to_15_significant_digits) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {3000, "3000"},
      {2.5, "2.5"},
      {-300, "-300"},
      {0.01, "0.01"},
      {0.00001, "0.00001"},
      {1e-20, "0.00000000000000000001"},
      {-1e-7, "-0.0000001"},
      {1e17, "100000000000000000"},
      {-1e17, "-100000000000000000"},
      {123456789012345678, "123456789012346000"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {1234.56789012345678, "1234.56789012346"},
      {59999.9999999999999, "60000"},
      {999999999999999.4, "999999999999999"},
      {9999999999999999, "10000000000000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberBoxText(value), text) << value;
}

TEST(NumberText, answer_labels_show_the_box_times_a_thousandth_in_seconds) {
  const std::pair<const char*, const char*> cases[] = {
      {"3000", "3 秒"},
      {"500", "0.5 秒"},
      {"10", "0.01 秒"},
      {"200", "0.2 秒"},
      {"2.5", "0.0025 秒"},
      {"0.01", "0.00001 秒"},
      {"0.00001", "0.00000001 秒"},
      {"-300", "-0.3 秒"},
      {"-100000000000000000000", "-100000000000000000 秒"},
      {"123456789", "123456.789 秒"},
      {"abc", "0 秒"},
      {"", "0 秒"},
  };
  for (const auto& [box, label] : cases) EXPECT_EQ(AnswerLabelText(box), label) << box;
}

TEST(NumberText, every_number_written_reads_back_as_its_15_digit_value) {
  const double values[] = {1e-5, 3e-12, 7.25e-3, 1e17, -4.5e20, 1.0 / 7, 6e4, 123.456, 1e300, -2e-300};
  for (double value : values) {
    const std::string text = NumberBoxText(value);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const std::optional<double> read = ParseNumber(text);
    ASSERT_TRUE(read) << text;
    EXPECT_NEAR(*read, value, std::abs(value) * 1e-14) << text;
  }
}

// A still time the settings file holds in any decimal form comes into the box in a form that
// SAVE takes as it is and writes back unchanged: never refused as no number, never rejected.
TEST(NumberText, saving_the_still_time_box_as_loaded_keeps_its_value) {
  struct Case {
    const char* stored;
    const char* box;
    const char* label;
    bool above_the_warning_limit;
  };
  const Case cases[] = {
      {"0.00001", "0.00001", "0.00000001 秒", false},
      {"0.0000000000001", "0.0000000000001", "0.0000000000000001 秒", false},
      {"2.5", "2.5", "0.0025 秒", false},
      {"59999.999999999999", "60000", "60 秒", true},
      {"1234.56789012345678", "1234.56789012346", "1.23456789012346 秒", false},
      {"-1500", "1500", "1.5 秒", false},
      {"99999999999999999999", "60000", "60 秒", true},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(std::string("[Velmo5]\r\n表示時間=") + c.stored + "\r\n");
    DialogSession dialog(harness);
    EXPECT_EQ(dialog["txtSeishi"].text, c.box) << c.stored;
    EXPECT_EQ(dialog["lblSeishiAns"].text, c.label) << c.stored;
    dialog.Click("cmdSAVE");
    std::vector<std::string> expected_messages;
    if (c.above_the_warning_limit) expected_messages.push_back("あまり大きい数値はお勧めできません。");
    EXPECT_EQ(dialog.Messages(), expected_messages) << c.stored;
    EXPECT_EQ(dialog["txtSeishi"].text, c.box) << c.stored;
    EXPECT_EQ(dialog["lblSeishiAns"].text, c.label) << c.stored;
    bool written = false;
    for (const std::string& line : harness.trace.Lines("WriteSetting")) {
      if (Field(line, "key") == "表示時間") {
        EXPECT_EQ(Field(line, "value"), c.box) << c.stored;
        written = true;
      }
    }
    EXPECT_TRUE(written) << c.stored;
  }
}

}  // namespace
}  // namespace velmo
