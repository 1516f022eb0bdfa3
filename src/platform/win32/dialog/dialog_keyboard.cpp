// The message hook that runs the dialog manager for the settings dialog.
#include "platform/win32/dialog/dialog_keyboard.h"

#include <utility>

#include "core/failure.h"
#include "platform/win32/dialog/keyboard_cues.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {
namespace {

// The keyboard of the dialog open on this thread; a thread's hook procedure gets no other context.
thread_local DialogKeyboard* active_keyboard = nullptr;
thread_local HWND active_dialog = nullptr;

bool IsArrowKey(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

// The dialog shows its cues from the first key that moves about it; the whole window tree hears
// of it through the top-level window's default handling.
void ShowCuesFor(HWND dialog, const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return;
  const KeyboardCues cues = CuesShownBy(static_cast<unsigned>(message.wParam), message.message == WM_SYSKEYDOWN);
  const WORD shown = static_cast<WORD>((cues.focus ? UISF_HIDEFOCUS : 0) | (cues.mnemonics ? UISF_HIDEACCEL : 0));
  if (shown != 0) SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, shown), 0);
}

}  // namespace

DialogKeyboard::DialogKeyboard(HWND dialog, std::function<void(HWND)> arrow_moved_focus)
    : dialog_(dialog), arrow_moved_focus_(std::move(arrow_moved_focus)) {
  if (active_keyboard != nullptr) throw Failure("a settings dialog's keyboard is hooked already");
  hook_.Reset(SetWindowsHookExW(WH_GETMESSAGE, &Retrieved, nullptr, GetCurrentThreadId()));
  if (!hook_) ThrowLastError("SetWindowsHookExW of the settings dialog's keyboard");
  active_keyboard = this;
  active_dialog = dialog;
}

DialogKeyboard::~DialogKeyboard() {
  active_keyboard = nullptr;
  active_dialog = nullptr;
}

LRESULT CALLBACK DialogKeyboard::Retrieved(int code, WPARAM removed, LPARAM message) {
  // A message only looked at (PM_NOREMOVE) is handled when a loop takes it.
  if (code == HC_ACTION && removed == PM_REMOVE && active_keyboard != nullptr) {
    Filter(*reinterpret_cast<MSG*>(message));
  }
  return CallNextHookEx(nullptr, code, removed, message);
}

void DialogKeyboard::Filter(MSG& message) {
  const HWND dialog = active_dialog;
  if (message.hwnd == nullptr || (message.hwnd != dialog && !IsChild(dialog, message.hwnd))) return;
  ShowCuesFor(dialog, message);
  const bool arrow = message.message == WM_KEYDOWN && IsArrowKey(message.wParam);
  const HWND focus_before = GetFocus();
  // IsDialogMessageW translates and dispatches what it handles: the loop must not do it again.
  if (IsDialogMessageW(dialog, &message)) message.message = WM_NULL;
  // The handlers may have closed the dialog meanwhile.
  if (!arrow || active_keyboard == nullptr || active_dialog != dialog) return;
  const HWND focus_after = GetFocus();
  if (focus_after != focus_before && focus_after != nullptr) active_keyboard->arrow_moved_focus_(focus_after);
}

}  // namespace velmo::win32
