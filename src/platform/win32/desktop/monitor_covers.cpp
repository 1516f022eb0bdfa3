// The layout of the black covers over the secondary monitors.
#include "platform/win32/desktop/monitor_covers.h"

namespace velmo::win32 {

std::vector<ScreenRect> CoverRects(const std::vector<MonitorArea>& monitors) {
  std::vector<ScreenRect> covers;
  for (const MonitorArea& monitor : monitors) {
    if (!monitor.primary) covers.push_back(monitor.rect);
  }
  return covers;
}

}  // namespace velmo::win32
