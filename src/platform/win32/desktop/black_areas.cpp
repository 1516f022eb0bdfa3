// Filling black areas a row at a time.
#include "platform/win32/desktop/black_areas.h"

#include <algorithm>
#include <cstddef>

namespace velmo::win32 {

void FillBlackAreas(std::uint32_t* pixels, int width, int height, const std::vector<ScreenRect>& areas) {
  std::vector<ScreenRect> inside;
  inside.reserve(areas.size());
  int top = height;
  int bottom = 0;
  for (const ScreenRect& area : areas) {
    const ScreenRect cut{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width),
                        std::min(area.bottom, height)};
    if (cut.Empty()) continue;
    inside.push_back(cut);
    top = std::min(top, cut.top);
    bottom = std::max(bottom, cut.bottom);
  }
  // Left to right, so that each row is written in the order of its addresses.
  std::sort(inside.begin(), inside.end(), [](const ScreenRect& a, const ScreenRect& b) { return a.left < b.left; });
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (const ScreenRect& area : inside) {
      if (y >= area.top && y < area.bottom) std::fill(row + area.left, row + area.right, 0u);
    }
  }
}

}  // namespace velmo::win32
