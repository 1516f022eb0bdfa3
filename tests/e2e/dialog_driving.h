// The settings dialog and the message boxes of velmo.scr, driven from outside as a user would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "e2e/saver_process.h"

namespace velmo::e2e {

// A message box, a click or the end of the program: generous for Wine on a loaded machine.
inline constexpr int kStepTimeoutMs = 30000;

// The program's settings dialog, once it shows, in front of every other window.
HWND WaitForDialog(const SaverProcess& saver);
// Until the window is the one a click at its middle reaches: nothing, the saver's own black
// window least of all, lies over it.
void WaitUntilInFront(HWND window, const std::string& what);
// The control's window by its name in the form, as the dialog numbers them.
HWND Control(HWND dialog, const std::string& name);
void Click(HWND button);
// The window's close box, as the system's title bar reports it.
void PressCloseBox(HWND window);
// The next message box of the program: its text once shown in front, then closed with OK, and
// gone before the next one is looked for.
std::wstring CloseNextMessage(const SaverProcess& saver, const std::string& what);

// Brings the window to the foreground, which real keys reach, and waits until it is there.
void WaitUntilForeground(HWND window, const std::string& what);
// A key pressed and released on the keyboard, as the system delivers it to the foreground
// window: "tab", "shift+tab" (with Shift held), "up", "down", "left", "right", "space", "enter",
// "esc".
void PressKeyNamed(const std::string& key);
// The form's name of the dialog's control with the keyboard focus, "(none)" when no control of
// the dialog has it.
std::string FocusedControl(HWND dialog);
// Whether the option is checked, as the control shows it.
bool OptionChecked(HWND option);
// The index of the list's current item, and of its item with that text; -1 for none.
int CurrentListIndex(HWND list);
int ListIndexOf(HWND list, const std::wstring& text);
// How many items the list box holds.
int ItemCount(HWND list);

// Polls like WaitUntil, but leaves the failure's message to the caller, which knows what came.
bool Eventually(const std::function<bool()>& condition, int timeout_ms);
// What a user's choice in the list does: the item becomes current (set_message: LB_SETCURSEL or
// CB_SETCURSEL), then the list tells the dialog (notification).
void ChooseItem(HWND dialog, HWND control, UINT set_message, int index, WORD notification);
// A double-click on the folder list's item with that name, once the list shows it.
void EnterFolder(HWND dialog, const std::wstring& name);

}  // namespace velmo::e2e
