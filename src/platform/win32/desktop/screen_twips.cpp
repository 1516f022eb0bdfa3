// The process is per-monitor DPI aware (manifest), so the system metrics are the screen's real
// pixels and pictures show at their own pixel size.
#include "platform/win32/desktop/screen_twips.h"

#include <windows.h>

namespace velmo::win32 {

TwipsSize PrimaryScreenTwips() {
  constexpr int kTwipsPerPixel = 15;
  return TwipsSize{GetSystemMetrics(SM_CXSCREEN) * kTwipsPerPixel, GetSystemMetrics(SM_CYSCREEN) * kTwipsPerPixel};
}

}  // namespace velmo::win32
