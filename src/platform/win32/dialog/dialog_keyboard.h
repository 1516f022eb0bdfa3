// The dialog manager's keyboard for the settings dialog, whichever loop takes the thread's
// messages: the program's message loop, the saver's waits, a worker's dispatching wait, a message
// box's own loop. While the dialog is open, a hook on the thread's message retrieval gives every
// message for the dialog and its controls to IsDialogMessageW as soon as a loop has taken it, and
// leaves the loop only WM_NULL in place of a message it handled: Tab and Shift+Tab, the arrow keys
// within groups, Enter and Esc, mnemonics. It shows the keyboard cues once the keyboard moves the
// focus, and tells the dialog window when an arrow key has moved the focus, which the dialog
// manager does not do for an option that is no automatic radio button.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/win32/dialog/dialog_handles.h"

namespace velmo::win32 {

class DialogKeyboard {
 public:
  // Hooks the calling thread, whose loops take the dialog's messages; a Failure when it cannot.
  // arrow_moved_focus hears of the control an arrow key gave the focus to.
  DialogKeyboard(HWND dialog, std::function<void(HWND)> arrow_moved_focus);
  ~DialogKeyboard();
  DialogKeyboard(const DialogKeyboard&) = delete;
  DialogKeyboard& operator=(const DialogKeyboard&) = delete;

 private:
  static LRESULT CALLBACK Retrieved(int code, WPARAM removed, LPARAM message);
  // Handles one message taken from the queue; the keyboard may be gone when it returns, since
  // the dialog's handlers run inside.
  static void Filter(MSG& message);

  HWND dialog_;
  std::function<void(HWND)> arrow_moved_focus_;
  UniqueHook hook_;
};

}  // namespace velmo::win32
