// Finding and pressing the dialog's controls and the program's message boxes across processes.
#include "e2e/dialog_driving.h"

#include "dialog/dialog_form.h"
#include "e2e/saver_run.h"
#include "platform/win32/dialog/dialog_window.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

constexpr wchar_t kDialogTitle[] = L"Velmo 設定";
constexpr int kMessageTimeoutMs = 5000;

void SendKey(WORD key, bool release) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  const bool extended = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
  input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  Check(SendInput(1, &input, sizeof input) == 1, "SendInput of a key failed");
}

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

void WaitUntilForeground(HWND window, const std::string& what) {
  constexpr int kSettleMs = 3000;
  if (GetForegroundWindow() != window) SetForegroundWindow(window);
  WaitUntil([&] { return GetForegroundWindow() == window; }, kSettleMs, what + " in the foreground");
}

void PressKeyNamed(const std::string& key) {
  struct Named {
    const char* name;
    WORD key;
  };
  static const Named kKeys[] = {{"tab", VK_TAB},     {"up", VK_UP},        {"down", VK_DOWN},
                                {"left", VK_LEFT},   {"right", VK_RIGHT},  {"space", VK_SPACE},
                                {"enter", VK_RETURN}, {"esc", VK_ESCAPE}};
  const bool shift = key.starts_with("shift+");
  const std::string plain = shift ? key.substr(6) : key;
  for (const Named& named : kKeys) {
    if (plain != named.name) continue;
    if (shift) SendKey(VK_SHIFT, false);
    SendKey(named.key, false);
    SendKey(named.key, true);
    if (shift) SendKey(VK_SHIFT, true);
    return;
  }
  Fail("no key named " + key);
}

std::string FocusedControl(HWND dialog) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread) || thread.hwndFocus == nullptr ||
      GetParent(thread.hwndFocus) != dialog) {
    return "(none)";
  }
  static const DialogForm form;
  const int index = GetDlgCtrlID(thread.hwndFocus) - win32::kFirstDialogControlId;
  if (index < 0 || index >= static_cast<int>(form.Controls().size())) return "(none)";
  return form.Controls()[static_cast<std::size_t>(index)].name;
}

bool OptionChecked(HWND option) {
  DWORD_PTR check = BST_UNCHECKED;
  return SendMessageTimeoutW(option, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &check) != 0 &&
         check == BST_CHECKED;
}

int CurrentListIndex(HWND list) {
  DWORD_PTR index = static_cast<DWORD_PTR>(LB_ERR);
  SendMessageTimeoutW(list, LB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &index);
  return static_cast<int>(static_cast<LRESULT>(index));
}

int ListIndexOf(HWND list, const std::wstring& text) {
  DWORD_PTR index = static_cast<DWORD_PTR>(LB_ERR);
  SendMessageTimeoutW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_ABORTIFHUNG, kMessageTimeoutMs, &index);
  return static_cast<int>(static_cast<LRESULT>(index));
}

int ItemCount(HWND list) {
  DWORD_PTR count = 0;
  SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &count);
  return static_cast<int>(count);
}

bool Eventually(const std::function<bool()>& condition, int timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  while (!condition()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(50);
  }
  return true;
}

void ChooseItem(HWND dialog, HWND control, UINT set_message, int index, WORD notification) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control, set_message, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                      &ignored);
  SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), notification),
                      reinterpret_cast<LPARAM>(control), SMTO_ABORTIFHUNG, kMessageTimeoutMs, &ignored);
}

void EnterFolder(HWND dialog, const std::wstring& name) {
  const HWND folders = Control(dialog, "lstDir");
  int index = -1;
  Check(Eventually([&] { return (index = ListIndexOf(folders, name)) >= 0; }, kStepTimeoutMs),
        "the folder list has no folder " + win32::Narrow(name));
  ChooseItem(dialog, folders, LB_SETCURSEL, index, LBN_DBLCLK);
}

}  // namespace velmo::e2e
