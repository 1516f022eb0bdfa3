// Stroke rasterising and picture copying on the simulated screen.
#include "platform/sim/desktop/framebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/failure.h"
#include "platform/sim/pictures/rgb_image_check.h"

namespace velmo::sim {
namespace {

constexpr std::size_t kBytesPerPixel = 3;

struct PixelRange {
  int first;
  int end;
};

// The pixels p, clipped to [0, limit), whose centre p + 0.5 satisfies lo < centre <= hi.
// Clamping before the cast keeps far-off and infinite bounds in range.
PixelRange CentresWithin(double lo, double hi, int limit) {
  const double top = static_cast<double>(limit);
  const double first = std::clamp(std::floor(lo - 0.5) + 1.0, 0.0, top);
  const double end = std::clamp(std::floor(hi - 0.5) + 1.0, 0.0, top);
  return {static_cast<int>(first), static_cast<int>(end)};
}

struct Segment {
  double x1, y1, x2, y2;
};

// Cuts the segment to its part inside the box (Liang-Barsky); false when no part is. The
// arithmetic is in long double so that ends as far apart as the whole double range neither
// overflow nor lose the position of the part near the screen.
bool ClipToBox(Segment& segment, double left, double top, double right, double bottom) {
  const long double x1 = segment.x1;
  const long double y1 = segment.y1;
  const long double dx = static_cast<long double>(segment.x2) - x1;
  const long double dy = static_cast<long double>(segment.y2) - y1;
  const long double directions[4] = {-dx, dx, -dy, dy};
  const long double room[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  long double enter = 0.0L;
  long double leave = 1.0L;
  for (int side = 0; side < 4; ++side) {
    if (directions[side] == 0.0L) {
      if (room[side] < 0.0L) return false;
      continue;
    }
    const long double crossing = room[side] / directions[side];
    if (directions[side] < 0.0L) {
      enter = std::max(enter, crossing);
    } else {
      leave = std::min(leave, crossing);
    }
  }
  if (enter > leave) return false;
  if (leave < 1.0L) {
    segment.x2 = static_cast<double>(x1 + leave * dx);
    segment.y2 = static_cast<double>(y1 + leave * dy);
  }
  if (enter > 0.0L) {
    segment.x1 = static_cast<double>(x1 + enter * dx);
    segment.y1 = static_cast<double>(y1 + enter * dy);
  }
  return true;
}

}  // namespace

Framebuffer::Framebuffer(int width, int height) {
  if (width < 1 || height < 1) {
    throw Failure("a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels");
  }
  image_.width = width;
  image_.height = height;
  image_.pixels.assign(
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel, 0);
}

int Framebuffer::Width() const { return image_.width; }

int Framebuffer::Height() const { return image_.height; }

void Framebuffer::Clear() { std::fill(image_.pixels.begin(), image_.pixels.end(), 0); }

void Framebuffer::DrawStroke(double x1, double y1, double x2, double y2, int width) {
  if (width < 1) throw Failure("stroke width " + std::to_string(width) + " is below 1");
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  const double half_width = width / 2.0;
  if (y1 == y2 && x1 != x2) {
    const PixelRange columns = CentresWithin(std::min(x1, x2), std::max(x1, x2), Width());
    const PixelRange rows = CentresWithin(y1 - half_width, y1 + half_width, Height());
    FillBlack(columns.first, columns.end, rows.first, rows.end);
  } else if (x1 == x2 && y1 != y2) {
    const PixelRange columns = CentresWithin(x1 - half_width, x1 + half_width, Width());
    const PixelRange rows = CentresWithin(std::min(y1, y2), std::max(y1, y2), Height());
    FillBlack(columns.first, columns.end, rows.first, rows.end);
  } else if (x1 != x2 && y1 != y2) {
    DrawSlantedStroke(x1, y1, x2, y2, half_width);
  }
}

void Framebuffer::FillBlack(int first_x, int end_x, int first_y, int end_y) {
  if (first_x >= end_x) return;
  const std::size_t row_bytes = static_cast<std::size_t>(Width()) * kBytesPerPixel;
  const std::size_t span_bytes = static_cast<std::size_t>(end_x - first_x) * kBytesPerPixel;
  for (int y = first_y; y < end_y; ++y) {
    std::uint8_t* row = image_.pixels.data() + static_cast<std::size_t>(y) * row_bytes;
    std::memset(row + static_cast<std::size_t>(first_x) * kBytesPerPixel, 0, span_bytes);
  }
}

void Framebuffer::DrawSlantedStroke(double x1, double y1, double x2, double y2, double half_width) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return;
  }
  // Only the part of the segment within half a width of the screen can cover a pixel; the
  // extra pixel of margin keeps the cut ends' square caps off the screen.
  const double margin = half_width + 1.0;
  Segment segment{x1, y1, x2, y2};
  if (!ClipToBox(segment, -margin, -margin, Width() + margin, Height() + margin)) return;

  // Pointing the segment rightwards and its across direction to the right makes the test
  // 0 < along <= length, -half < across <= half open exactly the edges that face left or up.
  if (segment.x2 < segment.x1 || (segment.x2 == segment.x1 && segment.y2 < segment.y1)) {
    std::swap(segment.x1, segment.x2);
    std::swap(segment.y1, segment.y2);
  }
  const double dx = segment.x2 - segment.x1;
  const double dy = segment.y2 - segment.y1;
  const double length_squared = dx * dx + dy * dy;
  if (length_squared == 0.0) return;
  double across_x = -dy;
  double across_y = dx;
  if (across_x < 0.0 || (across_x == 0.0 && across_y < 0.0)) {
    across_x = -across_x;
    across_y = -across_y;
  }
  // Both products are scaled by the length, which keeps the test free of a division.
  const double length = std::sqrt(length_squared);
  const double across_limit = half_width * length;

  const double reach_x = half_width * std::abs(dy) / length;
  const double reach_y = half_width * std::abs(dx) / length;
  const PixelRange columns = CentresWithin(std::min(segment.x1, segment.x2) - reach_x - 1.0,
                                           std::max(segment.x1, segment.x2) + reach_x, Width());
  const PixelRange rows = CentresWithin(std::min(segment.y1, segment.y2) - reach_y - 1.0,
                                        std::max(segment.y1, segment.y2) + reach_y, Height());
  for (int py = rows.first; py < rows.end; ++py) {
    const double from_y = py + 0.5 - segment.y1;
    std::uint8_t* row =
        image_.pixels.data() + static_cast<std::size_t>(py) * Width() * kBytesPerPixel;
    for (int px = columns.first; px < columns.end; ++px) {
      const double from_x = px + 0.5 - segment.x1;
      const double along = from_x * dx + from_y * dy;
      const double across = from_x * across_x + from_y * across_y;
      if (along > 0.0 && along <= length_squared && across > -across_limit &&
          across <= across_limit) {
        std::memset(row + static_cast<std::size_t>(px) * kBytesPerPixel, 0, kBytesPerPixel);
      }
    }
  }
}

void Framebuffer::Blit(const RgbImage& picture, int left, int top) {
  RequireWellFormed(picture, "copying a picture to the screen");
  // 64-bit sums: a far-off corner plus the picture's size must not overflow.
  const long long first_x = std::max(0LL, static_cast<long long>(left));
  const long long end_x =
      std::min<long long>(Width(), static_cast<long long>(left) + picture.width);
  const long long first_y = std::max(0LL, static_cast<long long>(top));
  const long long end_y =
      std::min<long long>(Height(), static_cast<long long>(top) + picture.height);
  if (first_x >= end_x || first_y >= end_y) return;
  const std::size_t span_bytes = static_cast<std::size_t>(end_x - first_x) * kBytesPerPixel;
  for (long long y = first_y; y < end_y; ++y) {
    const std::size_t source_pixel =
        static_cast<std::size_t>(y - top) * static_cast<std::size_t>(picture.width) +
        static_cast<std::size_t>(first_x - left);
    const std::size_t target_pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) +
        static_cast<std::size_t>(first_x);
    std::memcpy(image_.pixels.data() + target_pixel * kBytesPerPixel,
                picture.pixels.data() + source_pixel * kBytesPerPixel, span_bytes);
  }
}

std::array<std::uint8_t, 3> Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || x >= Width() || y < 0 || y >= Height()) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is off the " + std::to_string(Width()) + " x " +
                            std::to_string(Height()) + " screen");
  }
  const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) +
                              static_cast<std::size_t>(x)) *
                             kBytesPerPixel;
  return {image_.pixels[offset], image_.pixels[offset + 1], image_.pixels[offset + 2]};
}

const RgbImage& Framebuffer::Image() const { return image_; }

}  // namespace velmo::sim
