// The screen's dots per inch, on every Windows from 7 on. The per-window and per-DPI functions
// came with Windows 10 1607, the per-monitor one (shcore) with Windows 8.1; a program that
// imports them does not start at all on older versions, so they are looked up when the program
// runs and replaced there by the next older figure.
#pragma once

#include <windows.h>

namespace velmo::win32 {

inline constexpr UINT kDefaultDpi = 96;

// The DPI that windows of this program are laid out for before any monitor says otherwise.
UINT SystemDpi();
// The DPI of the monitor the window is on: as Windows tells it per window, else per monitor,
// else SystemDpi.
UINT WindowDpi(HWND window);
// AdjustWindowRectExForDpi where Windows has it; else AdjustWindowRectEx, whose frame is that of
// the system's DPI. False when the call failed (GetLastError says why).
bool AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD extended_style, UINT dpi);

}  // namespace velmo::win32
