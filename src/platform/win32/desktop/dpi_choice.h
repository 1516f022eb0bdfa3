// Which figure gives a window's DPI on each Windows. Plain C++, so that the order is tested
// without Windows.
#pragma once

#include <functional>

namespace velmo::win32 {

// Each source gives 0 when this Windows cannot tell it: the window's own DPI (Windows 10 1607
// on), then its monitor's (Windows 8.1 on), then the system's. A later source is asked only
// when every earlier one gave 0.
unsigned FirstKnownDpi(const std::function<unsigned()>& window_dpi, const std::function<unsigned()>& monitor_dpi,
                       const std::function<unsigned()>& system_dpi);

}  // namespace velmo::win32
