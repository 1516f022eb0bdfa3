// The whole screen captured at one moment, and its pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/app_folder.h"

namespace velmo::e2e {

class ScreenCapture {
 public:
  ScreenCapture();
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// Each channel within the tolerance (JPEG and movie decoding do not give exact colours).
bool Near(Rgb a, Rgb b, int tolerance);
std::string Describe(Rgb colour);

inline constexpr Rgb kBlack{0, 0, 0};

// A CheckFailed unless the pixel is near the colour: "pixel (x,y) what: expected ..., got ...".
void CheckPixel(const ScreenCapture& screen, int x, int y, Rgb expected, int tolerance, const std::string& what);

}  // namespace velmo::e2e
