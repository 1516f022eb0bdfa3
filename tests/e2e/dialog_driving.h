// The settings dialog and the message boxes of velmo.scr, driven from outside as a user would.
#pragma once

#include <windows.h>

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

}  // namespace velmo::e2e
