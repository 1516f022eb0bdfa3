// 初期化, バージョン情報, OK and the close box.
#include <gtest/gtest.h>

#include "support/dialog_session.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::Field;
using testing::SimHarness;

TEST(DialogCommands, reset_puts_back_the_numbers_of_the_effect_shown) {
  struct Case {
    int effect_index;
    std::vector<std::pair<const char*, const char*>> reset;  // box or label, text after the reset
  };
  const Case cases[] = {
      {1, {{"txtSenJikankaku", "500"}, {"txtSenHutosa", "2"}, {"txtSenKaisu", "7"}, {"txtSenTeishi", "2000"},
           {"lblSenJikankakuAns", "0.5 秒"}, {"lblSenTeishiAns", "2 秒"}, {"txtSeishi", "9"}, {"txtKakomiSpd", "9"}}},
      {2, {{"txtKakomiSpd", "10"}, {"lblKakomiSpdAns", "0.01 秒"}, {"txtSeishi", "9"}, {"txtSenTeishi", "9"}}},
      {0, {{"txtSeishi", "3000"}, {"lblSeishiAns", "3 秒"}, {"txtSenTeishi", "9"}, {"txtKakomiSpd", "9"}}},
      {3, {{"txtSeishi", "3000"}, {"lblSeishiAns", "3 秒"}, {"txtSenHutosa", "9"}}},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    DialogSession dialog(harness);
    for (const char* box : {"txtSeishi", "txtSenJikankaku", "txtSenHutosa", "txtSenKaisu", "txtSenTeishi", "txtKakomiSpd"})
      dialog.Set(box, "9");
    dialog.Select("Combo1", c.effect_index);
    dialog.Click("cmdRESET");
    for (const auto& [name, text] : c.reset) {
      EXPECT_EQ(dialog[name].text, text) << name << " after the reset with effect " << c.effect_index;
    }
  }
}

TEST(DialogCommands, about_shows_the_contact_address) {
  SimHarness harness;
  DialogSession dialog(harness);
  dialog.Click("cmdJOHO");
  const std::vector<std::string> expected = {std::string("自由に使ってください。バグ情報等歓迎します。\r\nE-Mail：") +
                                             VELMO_CONTACT_ADDRESS};
  EXPECT_EQ(dialog.Messages(), expected);
  EXPECT_TRUE(harness.trace.Lines("WriteSetting").empty());
}

TEST(DialogCommands, ok_gives_the_system_its_state_back_and_ends_the_program) {
  SimHarness harness;
  harness.Script("at 10 click cmdOK\n");
  const sim::RunOutcome outcome = harness.RunWithDialog("/C");
  EXPECT_EQ(outcome.end, sim::RunEnd::kExit);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_FALSE(harness.Desktop().saver_running);
  EXPECT_EQ(harness.Desktop().cursor_counter, 1);
  EXPECT_EQ(harness.Desktop().FindOurWindow("frmSet"), nullptr);
  EXPECT_EQ(Field(harness.trace.lines.back(), "op"), "Exit");
}

TEST(DialogCommands, the_close_box_unloads_the_dialog_and_the_program_ends) {
  SimHarness harness;
  harness.Script("at 10 close\n");
  const sim::RunOutcome outcome = harness.RunWithDialog("");
  EXPECT_EQ(outcome.end, sim::RunEnd::kExit);
  const std::vector<std::string> ops = harness.trace.Ops();
  const std::vector<std::string> tail(ops.end() - 2, ops.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Unload", "Exit"}));
  EXPECT_TRUE(harness.trace.Lines("SetSaverRunning").empty()) << "the close box ran OK's steps";
}

TEST(DialogCommands, a_dialog_left_open_ends_the_run_when_the_script_runs_out) {
  SimHarness harness;
  const sim::RunOutcome outcome = harness.RunWithDialog("/C");
  EXPECT_EQ(outcome.end, sim::RunEnd::kTimeLimit);
  EXPECT_EQ(Field(harness.trace.lines.back(), "op"), "Until");
}

}  // namespace
}  // namespace velmo
