#include "platform/sim/desktop/framebuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/failure.h"

namespace velmo::sim {
namespace {

using Colour = std::array<std::uint8_t, 3>;
using PixelRule = std::function<bool(int x, int y)>;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

RgbImage SolidPicture(int width, int height, Colour colour) {
  RgbImage picture{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    picture.pixels.insert(picture.pixels.end(), colour.begin(), colour.end());
  }
  return picture;
}

// A white screen, so that every stroke shows.
Framebuffer WhiteScreen(int width, int height) {
  Framebuffer screen(width, height);
  screen.Blit(SolidPicture(width, height, kWhite), 0, 0);
  return screen;
}

std::string Describe(Colour colour) {
  std::ostringstream text;
  text << "(" << int{colour[0]} << ", " << int{colour[1]} << ", " << int{colour[2]} << ")";
  return text.str();
}

// Every pixel is black where the rule says covered and white elsewhere.
testing::AssertionResult CoversExactly(const Framebuffer& screen, const PixelRule& covered) {
  int mismatches = 0;
  std::string first;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const Colour expected = covered(x, y) ? kBlack : kWhite;
      const Colour actual = screen.Pixel(x, y);
      if (actual != expected && mismatches++ == 0) {
        first = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
                Describe(expected) + ", got " + Describe(actual);
      }
    }
  }
  if (mismatches == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << mismatches << " pixels wrong; first " << first;
}

std::set<std::pair<int, int>> CoveredPixels(const Framebuffer& screen) {
  std::set<std::pair<int, int>> covered;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (screen.Pixel(x, y) == kBlack) covered.insert({x, y});
    }
  }
  return covered;
}

std::set<std::pair<int, int>> CoveredByStroke(int width, int height, double x1, double y1,
                                              double x2, double y2, int stroke_width) {
  Framebuffer screen = WhiteScreen(width, height);
  screen.DrawStroke(x1, y1, x2, y2, stroke_width);
  return CoveredPixels(screen);
}

// ---- Axis-aligned strokes ----

// A stroke along one axis: `along` runs from..to, `across` is its position on the other axis.
// The expected pixels follow from the centre rule: index i is covered when its centre i + 0.5
// lies in (low, high], and they are clipped to a 40 x 30 screen (30 x 40 when vertical).
struct AxisStrokeCase {
  const char* name;
  double along_from;
  double along_to;
  double across;
  int width;
  int first_along, last_along;    // expected, inclusive
  int first_across, last_across;  // expected, inclusive; first > last when nothing
};

const AxisStrokeCase kAxisStrokes[] = {
    {"Width1OnWholeNumber", 3, 17, 10, 1, 3, 16, 10, 10},
    {"Width2AtZeroKeepsOnlyTheOnScreenHalf", 3, 17, 0, 2, 3, 16, 0, 0},
    {"Width2OnWholeNumber", 3, 17, 10, 2, 3, 16, 9, 10},
    {"Width3OnWholeNumber", 3, 17, 10, 3, 3, 16, 9, 11},
    {"Width4OnWholeNumber", 3, 17, 10, 4, 3, 16, 8, 11},
    {"Width5OffTheGrid", 3, 17, 10.25, 5, 3, 16, 8, 12},
    {"Width16", 3, 17, 15, 16, 3, 16, 7, 22},
    {"Width1OnHalf", 3, 17, 10.5, 1, 3, 16, 10, 10},
    {"Width2OnHalf", 3, 17, 10.5, 2, 3, 16, 10, 11},
    {"EndsOnPixelCentres", 2.5, 7.5, 10, 1, 3, 7, 10, 10},
    {"EndsGivenBackwards", 17, 3, 10, 3, 3, 16, 9, 11},
    {"Width10OnFarEdgeCoversFiveInside", 0, 40, 30, 10, 0, 39, 25, 29},
    {"Width10OnNearEdgeCoversFiveInside", 0, 40, 0, 10, 0, 39, 0, 4},
    {"StartingOffScreen", -50, 5, -1, 4, 0, 4, 0, 0},
    {"RunningPastTheFarEnd", 35, 90, 5, 2, 35, 39, 4, 5},
    {"WhollyOffScreen", 3, 17, -5, 4, 3, 16, 1, 0},
    {"BeyondTheFarEnd", 41, 60, 5, 2, 41, 40, 4, 5},
};

void PrintTo(const AxisStrokeCase& c, std::ostream* out) { *out << c.name; }

enum class Axis { kHorizontal, kVertical };

void PrintTo(Axis axis, std::ostream* out) {
  *out << (axis == Axis::kHorizontal ? "horizontal" : "vertical");
}

class AxisStrokeTest : public testing::TestWithParam<std::tuple<AxisStrokeCase, Axis>> {};

TEST_P(AxisStrokeTest, CoversThePixelsWhoseCentresLieInside) {
  const auto& [c, axis] = GetParam();
  const bool horizontal = axis == Axis::kHorizontal;
  Framebuffer screen = horizontal ? WhiteScreen(40, 30) : WhiteScreen(30, 40);
  if (horizontal) {
    screen.DrawStroke(c.along_from, c.across, c.along_to, c.across, c.width);
  } else {
    screen.DrawStroke(c.across, c.along_from, c.across, c.along_to, c.width);
  }
  EXPECT_TRUE(CoversExactly(screen, [&, horizontal](int x, int y) {
    const int along = horizontal ? x : y;
    const int across = horizontal ? y : x;
    return along >= c.first_along && along <= c.last_along && across >= c.first_across &&
           across <= c.last_across;
  }));
}

INSTANTIATE_TEST_SUITE_P(Table, AxisStrokeTest,
                         testing::Combine(testing::ValuesIn(kAxisStrokes),
                                          testing::Values(Axis::kHorizontal, Axis::kVertical)),
                         [](const testing::TestParamInfo<AxisStrokeTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Axis::kHorizontal ? "Horizontal"
                                                                                : "Vertical");
                         });

// ---- Slanted strokes ----

// An independent statement of the rectangle: distance from the centre line at most half the
// width, projection onto the segment within its length. The cases keep centres off the edges.
bool InsideRectangle(double cx, double cy, double x1, double y1, double x2, double y2, int width) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  const double ux = (x2 - x1) / length;
  const double uy = (y2 - y1) / length;
  const double along = (cx - x1) * ux + (cy - y1) * uy;
  const double distance = std::abs((cx - x1) * uy - (cy - y1) * ux);
  return along >= 0 && along <= length && distance <= width / 2.0;
}

struct SlantedCase {
  const char* name;
  double x1, y1, x2, y2;
  int width;
};

void PrintTo(const SlantedCase& c, std::ostream* out) { *out << c.name; }

class SlantedStrokeTest : public testing::TestWithParam<SlantedCase> {};

TEST_P(SlantedStrokeTest, CoversThePixelsWhoseCentresLieInsideTheRectangle) {
  const SlantedCase& c = GetParam();
  Framebuffer screen = WhiteScreen(40, 40);
  screen.DrawStroke(c.x1, c.y1, c.x2, c.y2, c.width);
  const PixelRule inside = [&](int x, int y) {
    return InsideRectangle(x + 0.5, y + 0.5, c.x1, c.y1, c.x2, c.y2, c.width);
  };
  EXPECT_TRUE(CoversExactly(screen, inside));
  EXPECT_FALSE(CoveredPixels(screen).empty()) << "expected a visible stroke, got none";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlantedStrokeTest,
    testing::Values(SlantedCase{"Shallow", 3.3, 4.1, 35.7, 20.9, 5},
                    SlantedCase{"SteepThin", 30.2, 2.7, 6.6, 37.1, 1},
                    SlantedCase{"WideAndPartlyOffScreen", -10.3, 15.2, 50.1, 18.7, 16},
                    SlantedCase{"Short", 20.1, 20.2, 23.9, 21.3, 3},
                    SlantedCase{"CrossingTheCorner", -7.7, 5.1, 6.3, -8.2, 12}),
    [](const testing::TestParamInfo<SlantedCase>& info) { return info.param.name; });

// ---- Tiling ----

struct TilingCase {
  const char* name;
  // Two strokes that share an edge, and the one stroke they make up together.
  std::array<double, 4> first, second, whole;
  int part_width, whole_width;
};

void PrintTo(const TilingCase& c, std::ostream* out) { *out << c.name; }

class TilingTest : public testing::TestWithParam<TilingCase> {};

// The shared edges run through pixel centres, so each such centre must go to exactly one side.
TEST_P(TilingTest, StrokesSharingAnEdgeCoverTheirUnionOnce) {
  const TilingCase& c = GetParam();
  const auto covered = [](const std::array<double, 4>& s, int width) {
    return CoveredByStroke(40, 40, s[0], s[1], s[2], s[3], width);
  };
  const auto first = covered(c.first, c.part_width);
  const auto second = covered(c.second, c.part_width);
  const auto whole = covered(c.whole, c.whole_width);

  std::vector<std::pair<int, int>> doubles;
  for (const auto& pixel : first) {
    if (second.count(pixel) != 0) doubles.push_back(pixel);
  }
  EXPECT_TRUE(doubles.empty()) << "expected no pixel covered twice, got " << doubles.size()
                               << ", first at (" << doubles.front().first << ", "
                               << doubles.front().second << ")";
  std::set<std::pair<int, int>> joined = first;
  joined.insert(second.begin(), second.end());
  EXPECT_EQ(joined, whole) << "expected the two strokes to cover " << whole.size()
                           << " pixels like the whole, got " << joined.size();
  EXPECT_FALSE(whole.empty()) << "expected a visible stroke, got none";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TilingTest,
    testing::Values(
        TilingCase{
            "HorizontalSideBySide", {3, 10, 30, 10}, {3, 11, 30, 11}, {3, 10.5, 30, 10.5}, 1, 2},
        TilingCase{"HorizontalEndToEnd",
                   {2.5, 10.5, 10.5, 10.5},
                   {10.5, 10.5, 20.5, 10.5},
                   {2.5, 10.5, 20.5, 10.5},
                   3,
                   3},
        TilingCase{"VerticalSideBySide", {8, 2, 8, 30}, {11, 2, 11, 30}, {9.5, 2, 9.5, 30}, 3, 6},
        TilingCase{"SlantedSideBySide",
                   {2.5, 3.5, 34.5, 27.5},
                   {-3.5, 11.5, 28.5, 35.5},
                   {-0.5, 7.5, 31.5, 31.5},
                   10,
                   20},
        TilingCase{"SlantedEndToEnd",
                   {2.5, 3.5, 18.5, 15.5},
                   {18.5, 15.5, 34.5, 27.5},
                   {2.5, 3.5, 34.5, 27.5},
                   10,
                   10}),
    [](const testing::TestParamInfo<TilingCase>& info) { return info.param.name; });

// ---- Degenerate and far-off strokes ----

struct ZeroLengthCase {
  const char* name;
  double x, y;
  int width;
};

void PrintTo(const ZeroLengthCase& c, std::ostream* out) { *out << c.name; }

class ZeroLengthStrokeTest : public testing::TestWithParam<ZeroLengthCase> {};

TEST_P(ZeroLengthStrokeTest, CoversNothing) {
  const ZeroLengthCase& c = GetParam();
  const auto covered = CoveredByStroke(40, 30, c.x, c.y, c.x, c.y, c.width);
  EXPECT_TRUE(covered.empty()) << "expected no pixel covered, got " << covered.size();
}

INSTANTIATE_TEST_SUITE_P(Table, ZeroLengthStrokeTest,
                         testing::Values(ZeroLengthCase{"AtTheOriginWidth10", 0, 0, 10},
                                         ZeroLengthCase{"OnAPixelCentre", 5.5, 5.5, 1},
                                         ZeroLengthCase{"MidScreenWidth16", 20, 15, 16},
                                         ZeroLengthCase{"OffScreen", -3, 7, 4}),
                         [](const testing::TestParamInfo<ZeroLengthCase>& info) {
                           return info.param.name;
                         });

struct FarOffCase {
  const char* name;
  double x1, y1, x2, y2;
  int width;
  PixelRule covered;
};

void PrintTo(const FarOffCase& c, std::ostream* out) { *out << c.name; }

class FarOffStrokeTest : public testing::TestWithParam<FarOffCase> {};

TEST_P(FarOffStrokeTest, ClipsToTheScreen) {
  const FarOffCase& c = GetParam();
  Framebuffer screen = WhiteScreen(40, 30);
  screen.DrawStroke(c.x1, c.y1, c.x2, c.y2, c.width);
  EXPECT_TRUE(CoversExactly(screen, c.covered));
}

const PixelRule kNothing = [](int, int) { return false; };

INSTANTIATE_TEST_SUITE_P(
    Table, FarOffStrokeTest,
    testing::Values(FarOffCase{"HorizontalAcrossABillion", -1e9, 5, 1e9, 5, 2,
                               [](int, int y) { return y == 4 || y == 5; }},
                    FarOffCase{"VerticalAcrossTheDoubleRange", 7, -1e300, 7, 1e300, 3,
                               [](int x, int) { return x >= 6 && x <= 8; }},
                    FarOffCase{"HorizontalBetweenInfinities", -kInfinity, 5, kInfinity, 5, 2,
                               [](int, int y) { return y == 4 || y == 5; }},
                    FarOffCase{"HorizontalABillionBelow", 0, 1e9, 40, 1e9, 16, kNothing},
                    FarOffCase{"HorizontalAtInfinity", 0, kInfinity, 40, kInfinity, 16, kNothing},
                    FarOffCase{"DiagonalAcrossABillion", -1e9, -1e9, 1e9, 1e9, 2,
                               [](int x, int y) { return std::abs(x - y) <= 1; }},
                    FarOffCase{"SlantedToInfinity", 3, 4, kInfinity, kInfinity, 4, kNothing},
                    FarOffCase{"NaNStart", kNaN, 5, 30, 5, 2, kNothing},
                    FarOffCase{"NaNAcross", 3, kNaN, 30, kNaN, 2, kNothing},
                    FarOffCase{"NaNEnd", 3, 5, 30, kNaN, 2, kNothing},
                    FarOffCase{"NaNEverywhere", kNaN, kNaN, kNaN, kNaN, 2, kNothing}),
    [](const testing::TestParamInfo<FarOffCase>& info) { return info.param.name; });

// The sides of the first lap of the surround erase lie on the screen's edges.
struct EdgeSideCase {
  const char* name;
  double x1, y1, x2, y2;
  PixelRule covered;
};

void PrintTo(const EdgeSideCase& c, std::ostream* out) { *out << c.name; }

class ScreenEdgeStrokeTest : public testing::TestWithParam<EdgeSideCase> {};

TEST_P(ScreenEdgeStrokeTest, Width10CoversFivePixelsInside) {
  const EdgeSideCase& c = GetParam();
  Framebuffer screen = WhiteScreen(1024, 768);
  screen.DrawStroke(c.x1, c.y1, c.x2, c.y2, 10);
  EXPECT_TRUE(CoversExactly(screen, c.covered));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenEdgeStrokeTest,
    testing::Values(EdgeSideCase{"Top", 0, 0, 1024, 0, [](int, int y) { return y < 5; }},
                    EdgeSideCase{"Right", 1024, 0, 1024, 768, [](int x, int) { return x >= 1019; }},
                    EdgeSideCase{"Bottom", 1024, 768, 0, 768, [](int, int y) { return y >= 763; }},
                    EdgeSideCase{"Left", 0, 768, 0, 0, [](int x, int) { return x < 5; }}),
    [](const testing::TestParamInfo<EdgeSideCase>& info) { return info.param.name; });

TEST(FramebufferStrokeTest, RefusesAWidthBelowOne) {
  Framebuffer screen(10, 10);
  for (int width : {0, -3}) {
    EXPECT_THROW(screen.DrawStroke(1, 1, 8, 1, width), Failure) << "width " << width;
  }
}

// ---- Pictures ----

// A 4 x 3 picture whose pixels all differ from each other, from black and from the backdrop.
Colour PicturePixel(int x, int y) {
  return {static_cast<std::uint8_t>(10 + 20 * x), static_cast<std::uint8_t>(100 + 30 * y),
          static_cast<std::uint8_t>(200 - x - y)};
}

RgbImage PatternPicture(int width, int height) {
  RgbImage picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour colour = PicturePixel(x, y);
      picture.pixels.insert(picture.pixels.end(), colour.begin(), colour.end());
    }
  }
  return picture;
}

struct BlitCase {
  const char* name;
  int picture_width, picture_height;
  int left, top;
};

void PrintTo(const BlitCase& c, std::ostream* out) { *out << c.name; }

class BlitTest : public testing::TestWithParam<BlitCase> {};

TEST_P(BlitTest, CopiesTheVisiblePartAndLeavesTheRest) {
  const BlitCase& c = GetParam();
  constexpr Colour kBackdrop{77, 77, 77};
  Framebuffer screen(10, 8);
  screen.Blit(SolidPicture(10, 8, kBackdrop), 0, 0);
  screen.Blit(PatternPicture(c.picture_width, c.picture_height), c.left, c.top);
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const long long px = static_cast<long long>(x) - c.left;
      const long long py = static_cast<long long>(y) - c.top;
      const bool on_picture = px >= 0 && px < c.picture_width && py >= 0 && py < c.picture_height;
      const Colour expected =
          on_picture ? PicturePixel(static_cast<int>(px), static_cast<int>(py)) : kBackdrop;
      ASSERT_EQ(screen.Pixel(x, y), expected)
          << "pixel (" << x << ", " << y << "): expected " << Describe(expected) << ", got "
          << Describe(screen.Pixel(x, y));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BlitTest,
                         testing::Values(BlitCase{"Inside", 4, 3, 3, 2},
                                         BlitCase{"OverTheLeftSide", 4, 3, -2, 2},
                                         BlitCase{"OverTheRightSide", 4, 3, 8, 2},
                                         BlitCase{"OverTheTopSide", 4, 3, 3, -1},
                                         BlitCase{"OverTheBottomSide", 4, 3, 3, 6},
                                         BlitCase{"OverTheTopLeftCorner", 4, 3, -3, -2},
                                         BlitCase{"JustPastTheLeftSide", 4, 3, -4, 0},
                                         BlitCase{"JustPastTheBottomRight", 4, 3, 10, 8},
                                         BlitCase{"AtTheIntLimits", 4, 3, INT_MAX, INT_MIN},
                                         BlitCase{"LargerThanTheScreen", 14, 12, -2, -3}),
                         [](const testing::TestParamInfo<BlitCase>& info) {
                           return info.param.name;
                         });

TEST(FramebufferBlitTest, RefusesAPictureWhoseBufferDoesNotMatchItsSize) {
  Framebuffer screen(10, 8);
  RgbImage picture = PatternPicture(4, 3);
  picture.pixels.pop_back();
  EXPECT_THROW(screen.Blit(picture, 0, 0), Failure);
}

// ---- The screen itself ----

TEST(FramebufferTest, StartsBlackAtItsSize) {
  const Framebuffer screen(7, 5);
  EXPECT_EQ(screen.Width(), 7);
  EXPECT_EQ(screen.Height(), 5);
  EXPECT_EQ(screen.Image().pixels, std::vector<std::uint8_t>(7 * 5 * 3, 0))
      << "expected every pixel black";
}

TEST(FramebufferTest, ClearBlackensEveryPixel) {
  Framebuffer screen(7, 5);
  screen.Blit(SolidPicture(7, 5, kWhite), 0, 0);
  screen.Clear();
  EXPECT_EQ(screen.Image().pixels, std::vector<std::uint8_t>(7 * 5 * 3, 0))
      << "expected every pixel black";
}

TEST(FramebufferTest, ImageHoldsThePixelsRowAfterRow) {
  Framebuffer screen(6, 4);
  screen.Blit(PatternPicture(4, 3), 1, 1);
  const RgbImage& image = screen.Image();
  ASSERT_EQ(image.width, 6);
  ASSERT_EQ(image.height, 4);
  const std::size_t offset = (2 * 6 + 3) * 3;
  const Colour stored{image.pixels[offset], image.pixels[offset + 1], image.pixels[offset + 2]};
  EXPECT_EQ(stored, PicturePixel(2, 1))
      << "expected " << Describe(PicturePixel(2, 1)) << ", got " << Describe(stored);
}

TEST(FramebufferTest, RefusesASideBelowOne) {
  for (const auto& [width, height] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-1, 5}}) {
    EXPECT_THROW(Framebuffer(width, height), Failure) << width << " x " << height;
  }
}

TEST(FramebufferTest, PixelOffTheScreenIsOutOfRange) {
  const Framebuffer screen(7, 5);
  for (const auto& [x, y] :
       {std::pair{-1, 0}, std::pair{7, 0}, std::pair{0, -1}, std::pair{0, 5}}) {
    EXPECT_THROW(screen.Pixel(x, y), std::out_of_range) << "(" << x << ", " << y << ")";
  }
}

}  // namespace
}  // namespace velmo::sim
