// The pixels of a black stroke that runs along a row or a column of the screen: a rectangle,
// which GDI fills far faster than it strokes a wide pen. Plain C++, so that the rule is tested
// without Windows.
#pragma once

#include <optional>

namespace velmo::win32 {

// Pixels [left, right) x [top, bottom) of the screen; empty when either range is.
struct PixelArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelArea&) const = default;
};

// For a horizontal or vertical segment: the pixels whose centres lie inside the stroke (flat ends
// at the end points, half the width on either side, the edges facing left and up left out), cut
// to the screen and empty when nothing of it is there, as for a single point or a coordinate that
// is not a number. Nothing for a slanted segment, which the pen strokes.
std::optional<PixelArea> AxisStrokeArea(double x1, double y1, double x2, double y2, int width, int screen_width,
                                        int screen_height);

}  // namespace velmo::win32
