// Black rectangles written into a pixel buffer: every pixel inside one of them black, every
// other pixel as it was, whatever their order, overlaps and parts outside the buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/desktop/black_areas.h"

namespace velmo::win32 {
namespace {

constexpr int kWidth = 6;
constexpr int kHeight = 4;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// The buffer as rows of '#' (black) and '.' (untouched), top row first.
std::vector<std::string> Picture(const std::vector<std::uint32_t>& pixels) {
  std::vector<std::string> rows;
  for (int y = 0; y < kHeight; ++y) {
    std::string row;
    for (int x = 0; x < kWidth; ++x) row += pixels[static_cast<std::size_t>(y * kWidth + x)] == 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(BlackAreas, the_pixels_inside_any_area_turn_black_and_no_other) {
  struct Case {
    const char* what;
    std::vector<ScreenRect> areas;
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"nothing", {}, {"......", "......", "......", "......"}},
      {"one pixel", {{2, 1, 3, 2}}, {"......", "..#...", "......", "......"}},
      {"a row", {{0, 3, 6, 4}}, {"......", "......", "......", "######"}},
      {"a column", {{5, 0, 6, 4}}, {".....#", ".....#", ".....#", ".....#"}},
      {"two columns given right first", {{4, 1, 5, 3}, {1, 0, 2, 4}}, {".#....", ".#..#.", ".#..#.", ".#...."}},
      {"overlapping", {{0, 0, 3, 2}, {2, 1, 5, 3}}, {"###...", "#####.", "..###.", "......"}},
      {"partly off every edge", {{-3, -2, 2, 1}, {5, 3, 9, 8}}, {"##....", "......", "......", ".....#"}},
      {"wholly off the buffer", {{6, 0, 8, 4}, {0, -5, 6, 0}, {0, 4, 6, 9}}, {"......", "......", "......", "......"}},
      {"empty areas", {{3, 1, 3, 3}, {1, 2, 4, 2}, {4, 3, 2, 1}}, {"......", "......", "......", "......"}},
      {"the whole buffer and more", {{-1, -1, 7, 5}}, {"######", "######", "######", "######"}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> pixels(kWidth * kHeight, kWhite);
    FillBlackAreas(pixels.data(), kWidth, kHeight, c.areas);
    EXPECT_EQ(Picture(pixels), c.picture) << c.what;
  }
}

}  // namespace
}  // namespace velmo::win32
