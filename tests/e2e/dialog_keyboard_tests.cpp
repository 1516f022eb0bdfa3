// The settings dialog of velmo.scr /C driven by real keys alone, the same steps velmo-sim's
// dialog is driven through: after each key the same control has the focus, the same option is
// selected and the same texts show. And its window stack, in which a screen reader finds each
// box's and list's label.
#include <windows.h>

#include <functional>
#include <string>

#include "e2e/app_folder.h"
#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"
#include "support/control_label_cases.h"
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

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The label Windows' accessibility names the control by: the nearest static text or group box
// before it in the stack, or none past a control that starts a group and is a tab stop.
std::wstring LabelBefore(HWND control) {
  for (HWND before = GetWindow(control, GW_HWNDPREV); before != nullptr; before = GetWindow(before, GW_HWNDPREV)) {
    const LONG_PTR style = GetWindowLongPtrW(before, GWL_STYLE);
    const std::wstring window_class = ClassOf(before);
    if (lstrcmpiW(window_class.c_str(), L"Static") == 0 ||
        (lstrcmpiW(window_class.c_str(), L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX)) {
      return WindowText(before);
    }
    if ((style & WS_GROUP) != 0 && (style & WS_TABSTOP) != 0) return L"(none)";
  }
  return L"(none)";
}

void EveryBoxAndListHasItsLabelRightBeforeItInTheWindowStack(const Environment& environment) {
  AppFolder folder(environment, "every_box_and_list_has_its_label_right_before_it_in_the_window_stack");
  // Custom mode and the wallpaper changer on: the other choice of each group than the defaults.
  folder.WriteSettings("[Velmo5]\nフォルダのパス=" + win32::Narrow(folder.Zzz()) + "\\\n拡張子=mov\nマウス=無視\n"
                       "[壁紙]\n0=C:\\wall.bmp\n壁紙番号=0\n");
  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  Check(OptionChecked(Control(dialog, "Option2")) && OptionChecked(Control(dialog, "OptKabeOn")),
        "expected custom mode and the wallpaper changer on");
  for (const testing::ControlLabel& expected : testing::kControlLabels) {
    const std::wstring label = LabelBefore(Control(dialog, expected.control));
    Check(label == win32::Widen(expected.label),
          Expected(std::string("the label of ") + expected.control, expected.label, win32::Narrow(label)));
  }
  Click(Control(dialog, "cmdOK"));
  Check(saver.Ended(kStepTimeoutMs), "the program still runs 30 s after OK");
}

const Registration kLabels("every_box_and_list_has_its_label_right_before_it_in_the_window_stack",
                           EveryBoxAndListHasItsLabelRightBeforeItInTheWindowStack);

const Registration kKeyboard("the_keyboard_alone_moves_through_the_dialog_and_acts_on_its_controls",
                             TheKeyboardAloneMovesThroughTheDialogAndActsOnItsControls);

}  // namespace
}  // namespace velmo::e2e
