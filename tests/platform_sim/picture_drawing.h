// Test pictures drawn as text, one letter a pixel, and the check of a decoded picture against one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim::picture_test {

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// K black, W white, R red, G green, B blue, Y yellow, C cyan, M magenta, o orange, p purple,
// n navy, g grey.
inline Colour Named(char letter) {
  switch (letter) {
    case 'K': return {0, 0, 0};
    case 'W': return {255, 255, 255};
    case 'R': return {255, 0, 0};
    case 'G': return {0, 255, 0};
    case 'B': return {0, 0, 255};
    case 'Y': return {255, 255, 0};
    case 'C': return {0, 255, 255};
    case 'M': return {255, 0, 255};
    case 'o': return {255, 128, 0};
    case 'p': return {128, 0, 128};
    case 'n': return {0, 0, 128};
    case 'g': return {128, 128, 128};
    default: throw std::invalid_argument(std::string("no colour is named ") + letter);
  }
}

inline std::string Describe(const Colour& colour) {
  return "(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
         std::to_string(colour.blue) + ")";
}

// Each letter of the drawing as a square of factor x factor pixels.
inline std::vector<std::string> Enlarged(const std::vector<std::string>& rows, int factor) {
  std::vector<std::string> large;
  for (const std::string& row : rows) {
    std::string wide;
    for (const char letter : row) wide.append(static_cast<std::size_t>(factor), letter);
    for (int i = 0; i < factor; ++i) large.push_back(wide);
  }
  return large;
}

// Succeeds when the picture has the drawing's size and every channel of every pixel is within
// the tolerance of the drawn colour; otherwise names the first pixel that is not.
inline ::testing::AssertionResult LooksLike(const RgbImage& picture,
                                            const std::vector<std::string>& rows,
                                            int tolerance = 0) {
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  if (picture.width != width || picture.height != height) {
    return ::testing::AssertionFailure()
           << "expected " << width << " x " << height << " pixels, got " << picture.width << " x "
           << picture.height;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  if (picture.pixels.size() != bytes) {
    return ::testing::AssertionFailure()
           << "expected " << bytes << " bytes of pixels, got " << picture.pixels.size();
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour expected = Named(rows[y][x]);
      const std::uint8_t* pixel = &picture.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      const Colour got{pixel[0], pixel[1], pixel[2]};
      if (std::abs(got.red - expected.red) > tolerance ||
          std::abs(got.green - expected.green) > tolerance ||
          std::abs(got.blue - expected.blue) > tolerance) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << "): expected " << rows[y][x] << " "
               << Describe(expected) << ", got " << Describe(got);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace velmo::sim::picture_test
