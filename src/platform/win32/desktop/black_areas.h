// Black rectangles written straight into a 32-bit top-down pixel buffer, row after row of the
// screen. A column of a 3840 x 2160 screen filled on its own touches a new page of memory at
// every pixel, which makes a pass of vertical strokes cost 50 ms; the same columns filled a row
// at a time run through memory in order. Plain C++, so that it is tested without Windows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/desktop/screen_rect.h"

namespace velmo::win32 {

// Every pixel of every area black; areas may overlap and lie partly off the buffer, which is
// width x height pixels of 4 bytes, rows one after another from the top.
void FillBlackAreas(std::uint32_t* pixels, int width, int height, const std::vector<ScreenRect>& areas);

}  // namespace velmo::win32
