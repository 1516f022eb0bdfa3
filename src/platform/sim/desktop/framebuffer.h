// The simulated screen's pixels, and the drawing the saver does on them: black strokes and
// pictures copied at their own size.
#pragma once

#include <array>
#include <cstdint>

#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

class Framebuffer {
 public:
  // A black screen; a side below 1 is refused with a Failure.
  Framebuffer(int width, int height);

  int Width() const;
  int Height() const;

  // Every pixel black.
  void Clear();

  // A black stroke centred on the segment and cut square at both ends: the rectangle of the
  // segment's length and the stroke's width, clipped to the screen. A pixel is covered when its
  // centre (px + 0.5, py + 0.5) lies inside. Edges facing left or up are open and edges facing
  // right or down are closed, so strokes sharing an edge tile without gaps or doubles, and a
  // 1-pixel stroke along y = n covers row n. A zero-length stroke, a NaN coordinate or a slanted
  // stroke with an infinite end covers nothing; a width below 1 is refused with a Failure.
  void DrawStroke(double x1, double y1, double x2, double y2, int width);

  // Copies the picture at its own size with its top-left corner at (left, top), clipped on
  // every side. A picture whose buffer does not match its size is refused with a Failure.
  void Blit(const RgbImage& picture, int left, int top);

  // Red, green and blue of one pixel; std::out_of_range off the screen.
  std::array<std::uint8_t, 3> Pixel(int x, int y) const;

  const RgbImage& Image() const;

 private:
  // Blackens the pixels with first_x <= x < end_x and first_y <= y < end_y, already clipped.
  void FillBlack(int first_x, int end_x, int first_y, int end_y);
  void DrawSlantedStroke(double x1, double y1, double x2, double y2, double half_width);

  RgbImage image_;
};

}  // namespace velmo::sim
