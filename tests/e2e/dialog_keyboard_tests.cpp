// The settings dialog of velmo.scr /C driven by real keys alone, the same steps velmo-sim's
// dialog is driven through: after each key the same control has the focus, the same option is
// selected and the same texts show.
#include <windows.h>

#include <functional>
#include <string>

#include "e2e/app_folder.h"
#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"
#include "support/dialog_key_cases.h"

namespace velmo::e2e {
namespace {

std::wstring WithApplicationFolder(const AppFolder& folder, const std::string& text) {
  if (text.empty() || text.front() != testing::kApplicationFolderMark) return win32::Widen(text);
  return folder.Path() + win32::Widen(text.substr(1));
}

// What the step expects that does not hold now, or "" once everything does.
std::string Unmet(HWND dialog, const AppFolder& folder, const testing::DialogKeyStep& step) {
  const std::string focus = FocusedControl(dialog);
  if (focus != step.focus_after) return Expected("the focus", step.focus_after, focus);
  if (step.selected_after != nullptr && !OptionChecked(Control(dialog, step.selected_after))) {
    return std::string("expected ") + step.selected_after + " selected";
  }
  if (step.control != nullptr) {
    const std::wstring expected = WithApplicationFolder(folder, step.text_after);
    const std::wstring shown = WindowText(Control(dialog, step.control));
    if (shown != expected) {
      return Expected(std::string("the text of ") + step.control, win32::Narrow(expected), win32::Narrow(shown));
    }
  }
  if (step.current_after != nullptr) {
    const HWND list = Control(dialog, step.focus_after);
    const int expected = ListIndexOf(list, win32::Widen(step.current_after));
    const int current = CurrentListIndex(list);
    if (expected < 0 || current != expected) {
      return Expected(std::string("the current item of ") + step.focus_after,
                      std::string(step.current_after) + " (" + std::to_string(expected) + ")", std::to_string(current));
    }
  }
  if (step.saved_line != nullptr) {
    const std::string settings = ReadWholeFile(folder.Zzz() + L"\\Velmo5.ini");
    if (settings.find(std::string("\r\n") + step.saved_line + "\r\n") == std::string::npos) {
      return std::string("expected the line ") + step.saved_line + " in the settings file";
    }
  }
  return "";
}

void TheKeyboardAloneMovesThroughTheDialogAndActsOnItsControls(const Environment& environment) {
  AppFolder folder(environment, "the_keyboard_alone_moves_through_the_dialog_and_acts_on_its_controls");
  folder.WriteSettings(testing::kDialogKeySettings);
  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  WaitUntilForeground(dialog, "the settings dialog");
  const std::string first = FocusedControl(dialog);
  Check(first == "Option1", Expected("the focus when the dialog shows", "Option1", first));
  for (const testing::DialogKeyStep& step : testing::kDialogKeySteps) {
    PressKeyNamed(step.key);
    std::string unmet;
    const ULONGLONG deadline = GetTickCount64() + kStepTimeoutMs;
    while (!(unmet = Unmet(dialog, folder, step)).empty() && GetTickCount64() < deadline && !saver.Ended()) Sleep(20);
    Check(unmet.empty(), std::string(step.what) + " (" + step.key + "): " + unmet);
  }
  const HWND box = saver.FindWindowOf(L"Velmo", L"#32770");
  Check(box == nullptr, Expected("message boxes", "none", "one reading " + win32::Narrow(MessageBoxText(box))));
  Click(Control(dialog, "cmdOK"));
  Check(saver.Ended(kStepTimeoutMs), "the program still runs 30 s after OK");
}

const Registration kKeyboard("the_keyboard_alone_moves_through_the_dialog_and_acts_on_its_controls",
                             TheKeyboardAloneMovesThroughTheDialogAndActsOnItsControls);

}  // namespace
}  // namespace velmo::e2e
