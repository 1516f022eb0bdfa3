// The pixels of a black stroke that runs along a row or a column of the screen: a rectangle,
// filled far faster than a wide pen strokes it. Plain C++, so that the rule is tested without
// Windows.
#pragma once

#include <optional>

#include "platform/win32/desktop/screen_rect.h"

namespace velmo::win32 {

// For a horizontal or vertical segment: the pixels whose centres lie inside the stroke (flat ends
// at the end points, half the width on either side, the edges facing left and up left out), cut
// to the screen and empty when nothing of it is there, as for a single point or a coordinate that
// is not a number. Nothing for a slanted segment, which the pen strokes.
std::optional<ScreenRect> AxisStrokeArea(double x1, double y1, double x2, double y2, int width, int screen_width,
                                         int screen_height);

}  // namespace velmo::win32
