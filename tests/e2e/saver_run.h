// Steps that the saver tests share: starting a run and waiting for what it shows.
#pragma once

#include <windows.h>

#include "e2e/saver_process.h"
#include "e2e/screen.h"

namespace velmo::e2e {

// Generous: Wine on a loaded machine may take many seconds to start a program.
inline constexpr int kStartTimeoutMs = 60000;

// The saver's window, once it carries the title "on".
HWND WaitForSaverWindow(const SaverProcess& saver);
// Until the trace has this many lines of the op.
void WaitForTraceOp(const SaverProcess& saver, const std::string& op, int count, int timeout_ms);
// Until the pixel is near the colour on the screen; gives the capture in which it was.
ScreenCapture WaitForPixel(int x, int y, Rgb colour, int tolerance, int timeout_ms, const std::string& what);
// A key pressed on the saver window, as the keyboard would deliver it.
void PressKey(HWND window);
// Presses a key on the saver window and gives the milliseconds until the window is gone, looked
// at every millisecond; negative when it is still there after the time given.
double MillisecondsFromKeyToWindowGone(HWND window, int timeout_ms);

}  // namespace velmo::e2e
