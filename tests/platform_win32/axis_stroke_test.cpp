// The pixels a stroke along a row or a column blackens: those whose centres lie inside the
// stroke, flat ends at the end points, half the width on either side; the rows Wine's GDI gave
// for the same strokes with a flat-ended geometric pen are the rows with integer centre lines.
#include <gtest/gtest.h>

#include <limits>

#include "platform/win32/desktop/axis_stroke.h"

namespace velmo::win32 {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

TEST(AxisStroke, a_stroke_along_a_row_or_a_column_covers_the_pixels_whose_centres_lie_inside_it) {
  // Converting a double outside the range of int is undefined in C++, so such ends must be limited
  // to the screen before they become pixels.
  const double kHuge = 1e300;
  const double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* stroke;
    double x1, y1, x2, y2;
    int width;
    ScreenRect area;
  };
  // Areas are left, top, right, bottom, with right and bottom just outside. A pixel's centre lies
  // at its whole number, and a stroke takes centres from its lower edge up to, but not including,
  // its upper one. Row 283.5 at width 2 spans 282.5 to 284.5, which holds rows 283 and 284, so the
  // area runs from 283 to 285. The result is then cut to the screen.
  const Case cases[] = {
      {"a row, 2 wide: the row above the line and the line's own", 20, 100, 150, 100, 2, {20, 99, 150, 101}},
      {"the same drawn right to left", 150, 100, 20, 100, 2, {20, 99, 150, 101}},
      {"1 wide: the line's row", 20, 100, 150, 100, 1, {20, 100, 150, 101}},
      {"3 wide: one row on either side", 20, 100, 150, 100, 3, {20, 99, 150, 102}},
      {"6 wide: three rows above, the line's and two below", 0, 128, 1024, 128, 6, {0, 125, 1024, 131}},
      {"a column, 10 wide, as the surround's sides", 5, 0, 5, 768, 10, {0, 0, 10, 768}},
      {"a column drawn upwards", 300, 700, 300, 40, 2, {299, 40, 301, 700}},
      {"a start at a half pixel leaves that pixel out", 356.5, 0, 1024, 0, 2, {357, 0, 1024, 1}},
      {"an end at a half pixel takes that pixel in", 10, 50, 20.5, 50, 2, {10, 49, 21, 51}},
      {"a line at a half row: the two rows whose centres it spans", 0, 283.5, 100, 283.5, 2, {0, 283, 100, 285}},
      {"at the bottom edge only the row above it is on the screen", 0, 768, 1024, 768, 2, {0, 767, 1024, 768}},
      {"at the right edge only the column left of it", 1024, 0, 1024, 768, 2, {1023, 0, 1024, 768}},
      {"wholly above the screen", 0, -5, 1024, -5, 2, {0, 0, 1024, 0}},
      {"ends far off the screen on both sides", -kHuge, 10, kHuge, 10, 2, {0, 9, 1024, 11}},
      {"ends past a 32-bit number", 10, 3.0e9, 10, -3.0e9, 4, {8, 0, 12, 768}},
      {"infinite ends", 7, -kInfinity, 7, kInfinity, 1, {7, 0, 8, 768}},
      {"a line at an infinite row covers nothing", 0, kInfinity, 100, kInfinity, 2, {0, 768, 100, 768}},
  };
  for (const Case& c : cases) {
    const std::optional<ScreenRect> area = AxisStrokeArea(c.x1, c.y1, c.x2, c.y2, c.width, kWidth, kHeight);
    // A stroke that misses the screen still gives an area, an empty one; no value at all is kept
    // for slants.
    ASSERT_TRUE(area.has_value()) << c.stroke;
    EXPECT_EQ(*area, c.area) << c.stroke << ": got " << area->left << "," << area->top << " to " << area->right << ","
                             << area->bottom;
  }
}

TEST(AxisStroke, a_point_or_a_coordinate_that_is_no_number_covers_nothing_and_a_slant_is_left_to_the_pen) {
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  // With flat ends a stroke of no length has no area, however wide the pen is.
  EXPECT_TRUE(AxisStrokeArea(40, 40, 40, 40, 10, kWidth, kHeight)->Empty()) << "a point";
  // A coordinate that is no number compares unequal even to itself, so it could pass for a slant;
  // the answer must be an empty area instead.
  EXPECT_TRUE(AxisStrokeArea(kNan, 40, 100, 40, 2, kWidth, kHeight)->Empty()) << "no number for x1";
  EXPECT_TRUE(AxisStrokeArea(40, 40, 40, kNan, 2, kWidth, kHeight)->Empty()) << "no number for y2";
  // Any difference in both directions counts as a slant, even half a pixel over the full height;
  // such a line is not rounded to a column.
  EXPECT_FALSE(AxisStrokeArea(0, 0, 100, 1, 2, kWidth, kHeight).has_value()) << "one row down over 100 pixels";
  EXPECT_FALSE(AxisStrokeArea(0, 0, 0.5, 768, 2, kWidth, kHeight).has_value()) << "half a pixel across";
}

}  // namespace
}  // namespace velmo::win32
