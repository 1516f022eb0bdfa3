// Finding and pressing the dialog's controls and the program's message boxes across processes.
#include "e2e/dialog_driving.h"

#include "dialog/dialog_form.h"
#include "e2e/saver_run.h"
#include "platform/win32/dialog/dialog_window.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

constexpr wchar_t kDialogTitle[] = L"Velmo 設定";

}  // namespace

HWND WaitForDialog(const SaverProcess& saver) {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        dialog = saver.FindWindowOf(kDialogTitle, win32::kDialogClassName);
        return (dialog != nullptr && IsWindowVisible(dialog)) || saver.Ended();
      },
      kStartTimeoutMs, "the settings dialog");
  Check(dialog != nullptr, "the program ended without a settings dialog, exit code " + std::to_string(saver.ExitCode()));
  WaitUntilInFront(dialog, "the settings dialog");
  return dialog;
}

void WaitUntilInFront(HWND window, const std::string& what) {
  constexpr int kSettleMs = 3000;
  HWND reached = nullptr;
  try {
    WaitUntil(
        [&] {
          RECT area{};
          if (!GetWindowRect(window, &area)) return false;
          const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
          reached = GetAncestor(WindowFromPoint(middle), GA_ROOT);
          return reached == window;
        },
        kSettleMs, what + " in front");
  } catch (const CheckFailed&) {
    DWORD reached_process = 0;
    DWORD own_process = 0;
    GetWindowThreadProcessId(reached, &reached_process);
    GetWindowThreadProcessId(window, &own_process);
    Fail(what + " is not in front: a click at its middle reaches the window titled \"" +
         win32::Narrow(WindowText(reached)) + "\" of " +
         (reached_process == own_process ? std::string("the same") : "another") + " process");
  }
}

HWND Control(HWND dialog, const std::string& name) {
  static const DialogForm form;
  const std::vector<DialogControl>& controls = form.Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name != name) continue;
    const HWND control = GetDlgItem(dialog, win32::kFirstDialogControlId + static_cast<int>(i));
    Check(control != nullptr, "the dialog has no window for " + name);
    return control;
  }
  Fail("the form has no control " + name);
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void PressCloseBox(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

std::wstring CloseNextMessage(const SaverProcess& saver, const std::string& what) {
  HWND box = nullptr;
  std::wstring text;
  WaitUntil(
      [&] {
        box = saver.FindWindowOf(L"Velmo", L"#32770");
        if (box != nullptr && IsWindowVisible(box)) text = MessageBoxText(box);
        return !text.empty() || saver.Ended();
      },
      kStepTimeoutMs, what);
  Check(!text.empty(), "the program ended before " + what + ", exit code " + std::to_string(saver.ExitCode()));
  WaitUntilInFront(box, what);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs, what + " to close");
  return text;
}

}  // namespace velmo::e2e
