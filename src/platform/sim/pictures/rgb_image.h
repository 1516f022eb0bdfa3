// A decoded picture or a screen's pixels on the simulated desktop: 8-bit RGB, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace velmo::sim {

struct RgbImage {
  int width = 0;
  int height = 0;
  // width * height * 3 bytes: red, green, blue of each pixel, row after row.
  std::vector<std::uint8_t> pixels;
};

}  // namespace velmo::sim
