// The settings dialog on the simulated desktop driven by the keyboard alone: the same steps the
// Windows build is driven through, each ending with the same control focused, the same option
// selected and the same texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/desktop/sim_dialog_keys.h"
#include "support/dialog_key_cases.h"
#include "support/dialog_session.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::SimHarness;

std::string WithApplicationFolder(const std::string& text) {
  if (text.empty() || text.front() != testing::kApplicationFolderMark) return text;
  return "C:\\velmo" + text.substr(1);
}

// Pressed as the scripted user presses it, through the simulated window's keyboard.
void Press(SimHarness& harness, const std::string& key_name) {
  const std::optional<sim::DialogKey> key = sim::DialogKeyNamed(key_name);
  ASSERT_TRUE(key) << "no key " << key_name;
  sim::ScriptAction action;
  action.verb = sim::ScriptVerb::kPress;
  action.key = *key;
  harness.Desktop().dialog_action_handler(action);
}

TEST(DialogKeys, the_keyboard_alone_moves_through_the_dialog_and_acts_on_its_controls) {
  SimHarness harness;
  // With CR LF, as a settings file written on Windows has them, so that SAVE's lines end alike.
  std::string settings;
  for (const char c : std::string(testing::kDialogKeySettings)) settings += c == '\n' ? std::string("\r\n") : std::string(1, c);
  harness.WriteSettings(settings);
  DialogSession dialog(harness);
  const sim::SimDialogWindow& window = harness.Platform().DialogWindow();
  ASSERT_EQ(window.Focus(), "Option1") << "expected the first option focused when the dialog shows";
  for (const testing::DialogKeyStep& step : testing::kDialogKeySteps) {
    Press(harness, step.key);
    ASSERT_EQ(window.Focus(), step.focus_after) << step.what;
    if (step.selected_after != nullptr) {
      EXPECT_TRUE(dialog[step.selected_after].value) << step.what << ": " << step.selected_after << " not selected";
    }
    if (step.control != nullptr) {
      EXPECT_EQ(dialog[step.control].text, WithApplicationFolder(step.text_after)) << step.what;
    }
    if (step.current_after != nullptr) {
      const DialogControl& list = dialog[step.focus_after];
      const std::string current =
          list.index >= 0 && list.index < static_cast<int>(list.items.size()) ? list.items[list.index] : "(none)";
      EXPECT_EQ(current, step.current_after) << step.what;
    }
    if (step.saved_line != nullptr) {
      EXPECT_NE(harness.SettingsBytes().find(std::string("\r\n") + step.saved_line + "\r\n"), std::string::npos)
          << step.what << ": the settings file has no line " << step.saved_line;
    }
  }
  EXPECT_TRUE(dialog.Messages().empty()) << "expected no message box, got " << dialog.Messages().front();
}

}  // namespace
}  // namespace velmo
