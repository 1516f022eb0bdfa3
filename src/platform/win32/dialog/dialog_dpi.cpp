// The dialog window's size and place at a DPI.
#include "platform/win32/dialog/dialog_dpi.h"

namespace velmo::win32 {
namespace {

// Scales twips to whole pixels, adds the frame's extent for the outer size, and hangs that size on
// a given corner.
constexpr long long kTwipsPerInch = 1440;

}  // namespace

int TwipsToPixels(int twips, unsigned dpi) {
  // Widened before multiplying: int times unsigned would wrap negative twips to a large positive
  // number.
  const long long product = static_cast<long long>(twips) * dpi;
  const long long half = kTwipsPerInch / 2;
  // Division truncates toward zero, so negatives are rounded as positives: -15 twips at 144 DPI is
  // -2160, giving -2.
  return static_cast<int>(product >= 0 ? (product + half) / kTwipsPerInch : -((-product + half) / kTwipsPerInch));
}

PixelSize WindowSizeAtDpi(int client_width_twips, int client_height_twips, unsigned dpi, const ScreenRect& frame) {
  return PixelSize{TwipsToPixels(client_width_twips, dpi) + frame.right - frame.left,
                   TwipsToPixels(client_height_twips, dpi) + frame.bottom - frame.top};
}

ScreenRect PlaceAfterDpiChange(const ScreenRect& suggested, const PixelSize& size) {
  return ScreenRect{suggested.left, suggested.top, suggested.left + size.width, suggested.top + size.height};
}

}  // namespace velmo::win32
