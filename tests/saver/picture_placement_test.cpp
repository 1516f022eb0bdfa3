// The part of a picture a screen shows where the engine centres it: worked out by hand from the
// centring (single precision, twips divided by 15, halves to even) and the screen's edges.
#include <gtest/gtest.h>

#include <string>

#include "saver/picture_placement.h"

namespace velmo {
namespace {

struct CentredCase {
  std::string name;
  PictureSize picture;
  int twips_per_pixel;
  PictureWindow expected;
};

// A 64 x 48 screen.
const CentredCase kCentredCases[] = {
    // Left -18.5 rounds to -18, top -14.5 to -14.
    {"LargerByOddSizesRoundsHalvesToEven", {101, 77}, 15, {18, 14, 64, 48}},
    // Left -17.5 rounds to -18; the rows all show.
    {"WiderOnly", {99, 20}, 15, {18, 0, 64, 20}},
    {"TallerOnly", {30, 95}, 15, {0, 24, 30, 48}},  // top -23.5 rounds to -24
    {"LargerByEvenSizes", {128, 96}, 15, {32, 24, 64, 48}},
    {"Smaller", {21, 13}, 15, {0, 0, 21, 13}},
    {"ExactlyTheScreen", {64, 48}, 15, {0, 0, 64, 48}},
    // 704 x 528 twips: left 23.47 - 50.5 = -27.03, top 17.6 - 38.5 = -20.9.
    {"FewerTwipsMoveItUpAndLeft", {101, 77}, 11, {27, 21, 64, 48}},
    // 64 x 48 twips: left 2.13 - 10.5 = -8.37, top 1.6 - 6.5 = -4.9; the screen's right and
    // bottom edges cut it too.
    {"OneTwipAPixelPutsTheSmallPictureOverTheCorner", {21, 13}, 1, {8, 5, 13, 8}},
    // 1280 x 960 twips: left 42.67 - 40 = 2.67 rounds to 3; columns 61 and on fall off.
    {"MoreTwipsMoveItDownAndRight", {80, 10}, 20, {0, 0, 61, 10}},
};

class CentredVisible : public ::testing::TestWithParam<CentredCase> {};

TEST_P(CentredVisible, IsTheScreensShareOfThePicture) {
  const CentredCase& c = GetParam();
  const PictureWindow got =
      CentredVisibleWindow(c.picture, TwipsSize{64 * c.twips_per_pixel, 48 * c.twips_per_pixel}, 64, 48);
  EXPECT_EQ(got, c.expected) << "expected " << c.expected.width << " x " << c.expected.height << " at "
                             << c.expected.left << ", " << c.expected.top << ", got " << got.width << " x "
                             << got.height << " at " << got.left << ", " << got.top;
}

INSTANTIATE_TEST_SUITE_P(Pictures, CentredVisible, ::testing::ValuesIn(kCentredCases),
                         [](const auto& info) { return info.param.name; });

TEST(VisibleWindow, IsEmptyWhenThePictureMissesTheScreen) {
  for (const auto& [x, y] : {std::pair{64LL, 0LL}, std::pair{-21LL, 0LL}, std::pair{0LL, 48LL}, std::pair{0LL, -13LL}}) {
    EXPECT_TRUE(VisibleWindow(PictureSize{21, 13}, x, y, 64, 48).Empty()) << "at " << x << ", " << y;
  }
  EXPECT_EQ(VisibleWindow(PictureSize{21, 13}, -20, -12, 64, 48), (PictureWindow{20, 12, 1, 1}));
  EXPECT_EQ(VisibleWindow(PictureSize{21, 13}, 63, 47, 64, 48), (PictureWindow{0, 0, 1, 1}));
}

}  // namespace
}  // namespace velmo
