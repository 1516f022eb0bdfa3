// Which black windows cover the monitors other than the primary one, where the saver window
// shows the pictures. Plain C++, so that the layout is tested without Windows.
#pragma once

#include <vector>

#include "platform/win32/desktop/screen_rect.h"

namespace velmo::win32 {

struct MonitorArea {
  ScreenRect rect;
  bool primary = false;
};

// One cover for each monitor but the primary, over the monitor's whole area (the taskbar's part
// included), in the order the system listed them.
std::vector<ScreenRect> CoverRects(const std::vector<MonitorArea>& monitors);

}  // namespace velmo::win32
