// The process's error mode: Windows shows a box of its own when a file cannot be found or a drive
// has no disc (「ディスクがありません」), from whichever thread of the program opened it, the
// movie players' and the picture thread's included. Such a box takes the foreground, which ends a
// saver run, and stays on the desktop after it; the program reports its own failures instead.
#pragma once

namespace velmo::win32 {

// SEM_FAILCRITICALERRORS and SEM_NOOPENFILEERRORBOX, as errhandlingapi.h gives them.
inline constexpr unsigned kNoCriticalErrorBox = 0x0001;
inline constexpr unsigned kNoOpenFileErrorBox = 0x8000;

// The mode with both boxes off and every flag already set kept: the program's parent may have
// set others, and one of them (no alignment faults) cannot be cleared once set.
unsigned ErrorModeWithoutSystemBoxes(unsigned current);

}  // namespace velmo::win32
