// The settings dialog's window at a DPI: its outer size, from its client area in twips, and its
// place after Windows moves it to a monitor of another DPI. Plain C++, so that the arithmetic is
// tested without Windows.
#pragma once

#include "platform/win32/desktop/screen_rect.h"

namespace velmo::win32 {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Twips (1440 an inch) as pixels at the DPI, to the nearest pixel with halves away from zero, as
// Windows' MulDiv rounds.
int TwipsToPixels(int twips, unsigned dpi);

// The window's outer size at the DPI: the client area in pixels and the frame the system puts
// round a client area at that DPI (frame: the window rectangle of an empty client area, as
// AdjustWindowRectExForDpi gives it, so its left and top are 0 or less).
PixelSize WindowSizeAtDpi(int client_width_twips, int client_height_twips, unsigned dpi, const ScreenRect& frame);

// Where the window goes after a DPI change: the suggested rectangle's top-left corner, with the
// window's own size at the new DPI. The suggestion scales the old outer size linearly, and the
// frame does not scale so: its size would miss the client area by a few pixels.
ScreenRect PlaceAfterDpiChange(const ScreenRect& suggested, const PixelSize& size);

}  // namespace velmo::win32
