// The rectangle of a stroke along a row or a column.
#include "platform/win32/desktop/axis_stroke.h"

#include <algorithm>
#include <cmath>

namespace velmo::win32 {
namespace {

struct PixelRange {
  int first = 0;
  int end = 0;
};

// The pixels i of [0, limit) whose centre i + 0.5 lies in (low, high]; clamped before the
// conversion, so that coordinates far off the screen (or infinite) convert without overflow.
PixelRange CentresWithin(double low, double high, int limit) {
  const double top = static_cast<double>(limit);
  const double first = std::clamp(std::floor(low - 0.5) + 1.0, 0.0, top);
  const double end = std::clamp(std::floor(high - 0.5) + 1.0, 0.0, top);
  return {static_cast<int>(first), static_cast<int>(end)};
}

}  // namespace

std::optional<ScreenRect> AxisStrokeArea(double x1, double y1, double x2, double y2, int width, int screen_width,
                                         int screen_height) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return ScreenRect{};
  const double half = width / 2.0;
  if (y1 == y2) {
    if (x1 == x2) return ScreenRect{};
    const PixelRange columns = CentresWithin(std::min(x1, x2), std::max(x1, x2), screen_width);
    const PixelRange rows = CentresWithin(y1 - half, y1 + half, screen_height);
    return ScreenRect{columns.first, rows.first, columns.end, rows.end};
  }
  if (x1 == x2) {
    const PixelRange columns = CentresWithin(x1 - half, x1 + half, screen_width);
    const PixelRange rows = CentresWithin(std::min(y1, y2), std::max(y1, y2), screen_height);
    return ScreenRect{columns.first, rows.first, columns.end, rows.end};
  }
  return std::nullopt;
}

}  // namespace velmo::win32
