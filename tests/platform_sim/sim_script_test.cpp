// The scripted user's actions as velmo-sim reads them from a script file.
#include "platform/sim/desktop/sim_script.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace velmo::sim {
namespace {

TEST(SimScript, click_alone_clicks_the_saver_window_and_click_with_a_name_clicks_that_control) {
  const ScriptParseResult result = ParseScript("at 5 click\nat 7 click cmdSave\n");
  ASSERT_FALSE(result.error) << "expected no error, got " << *result.error;
  ASSERT_EQ(result.actions.size(), 2u);
  EXPECT_EQ(result.actions[0].verb, ScriptVerb::kClick) << "expected the saver window's click";
  EXPECT_EQ(result.actions[1].verb, ScriptVerb::kClickControl) << "expected a control's click";
  EXPECT_EQ(result.actions[1].control, "cmdSave");
}

TEST(SimScript, a_click_with_blanks_but_no_control_name_is_an_error_naming_its_line) {
  const ScriptParseResult result = ParseScript("at 5 key\nat 10 click  \n");
  EXPECT_EQ(result.error.value_or("no error"), "line 2: 'click CONTROL' needs a control");
  EXPECT_TRUE(result.actions.empty()) << "expected no actions, got " << result.actions.size();
}

TEST(SimScript, a_move_takes_the_coordinates_a_mouse_message_can_carry_and_no_others) {
  const ScriptParseResult edges = ParseScript("at 1 move -32768 32767\n");
  ASSERT_FALSE(edges.error) << "expected no error, got " << *edges.error;
  ASSERT_EQ(edges.actions.size(), 1u);
  EXPECT_EQ(edges.actions[0].x, -32768);
  EXPECT_EQ(edges.actions[0].y, 32767);

  const std::string lines[] = {"at 1 move 0 32767.5", "at 1 move -32768.5 0",
                               "at 1 move 1" + std::string(40, '0') + " 0"};
  for (const std::string& line : lines) {
    const ScriptParseResult result = ParseScript(line);
    EXPECT_EQ(result.error.value_or("no error"),
              "line 1: 'move' takes two numbers X Y from -32768 to 32767")
        << line;
    EXPECT_TRUE(result.actions.empty())
        << line << ": expected no actions, got " << result.actions.size();
  }
}

TEST(SimScript, press_takes_one_key_of_the_dialogs_keyboard_by_its_name) {
  const ScriptParseResult result = ParseScript(
      "at 1 press tab\nat 2 press shift+tab\nat 3 press up\nat 4 press down\nat 5 press left\n"
      "at 6 press right\nat 7 press space\nat 8 press enter\nat 9 press esc\n");
  ASSERT_FALSE(result.error) << "expected no error, got " << *result.error;
  const DialogKey expected[] = {DialogKey::kTab,   DialogKey::kShiftTab, DialogKey::kUp,
                                DialogKey::kDown,  DialogKey::kLeft,     DialogKey::kRight,
                                DialogKey::kSpace, DialogKey::kEnter,    DialogKey::kEscape};
  ASSERT_EQ(result.actions.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(result.actions[i].verb, ScriptVerb::kPress) << "line " << i + 1;
    EXPECT_EQ(result.actions[i].key, expected[i]) << "line " << i + 1;
  }
}

TEST(SimScript, press_without_a_known_key_is_an_error_naming_its_line) {
  const std::string lines[] = {"at 1 press", "at 1 press Tab", "at 1 press tab ", "at 1 press alt+s",
                               "at 1 press shift+ tab"};
  for (const std::string& line : lines) {
    const ScriptParseResult result = ParseScript("at 0 dump\n" + line + "\n");
    EXPECT_EQ(result.error.value_or("no error"),
              "line 2: 'press' takes one key: tab, shift+tab, up, down, left, right, space, enter or esc")
        << line;
    EXPECT_TRUE(result.actions.empty()) << line;
  }
}

}  // namespace
}  // namespace velmo::sim
