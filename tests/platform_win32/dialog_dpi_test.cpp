// The settings dialog's window at a DPI: its client area of 9360 x 7695 twips in pixels rounded as
// MulDiv rounds, its frame added; after a DPI change the suggested place with the window's own size,
// not the suggested one.
#include "platform/win32/dialog/dialog_dpi.h"

#include <gtest/gtest.h>

namespace velmo::win32 {
namespace {

constexpr int kClientWidthTwips = 9360;
constexpr int kClientHeightTwips = 7695;

TEST(DialogDpi, the_client_area_in_pixels_at_each_dpi_with_halves_rounded_up) {
  struct Case {
    unsigned dpi;
    int width;
    int height;
  };
  const Case cases[] = {
      {96, 624, 513},     // 513.0
      {120, 780, 641},    // 641.25
      {144, 936, 770},    // 769.5
      {168, 1092, 898},   // 897.75
      {192, 1248, 1026},  // 1026.0
      {216, 1404, 1154},  // 1154.25
  };
  const ScreenRect no_frame;
  for (const Case& c : cases) {
    const PixelSize size = WindowSizeAtDpi(kClientWidthTwips, kClientHeightTwips, c.dpi, no_frame);
    EXPECT_EQ(size.width, c.width) << c.dpi << " dpi";
    EXPECT_EQ(size.height, c.height) << c.dpi << " dpi";
  }
  EXPECT_EQ(TwipsToPixels(-15, 144), -2) << "a half below zero rounds away from it, as MulDiv does";
  EXPECT_EQ(TwipsToPixels(-14, 144), -1);
  // A product past 32 bits: twips of a wide virtual screen at a high DPI.
  EXPECT_EQ(TwipsToPixels(20000000, 480), 6666667);
}

TEST(DialogDpi, the_frame_at_the_dpi_is_added_to_the_client_area) {
  // A caption and borders as Windows puts them round a client area at 144 DPI.
  const ScreenRect frame{-12, -45, 12, 12};
  const PixelSize size = WindowSizeAtDpi(kClientWidthTwips, kClientHeightTwips, 144, frame);
  EXPECT_EQ(size.width, 936 + 24);
  EXPECT_EQ(size.height, 770 + 57);
}

TEST(DialogDpi, after_a_dpi_change_the_window_takes_the_suggested_place_and_keeps_its_own_size) {
  struct Case {
    const char* what;
    ScreenRect suggested;
    PixelSize size;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"96 to 144 dpi: the old outer size 640 x 551 scaled to 960 x 826", {300, 120, 1260, 946}, {960, 827},
       {300, 120, 1260, 947}},
      {"144 to 120 dpi: a suggestion wider than the window", {-1500, 80, -691, 780}, {804, 698}, {-1500, 80, -696, 778}},
      {"a suggestion of the window's own size", {10, 20, 970, 847}, {960, 827}, {10, 20, 970, 847}},
  };
  for (const Case& c : cases) {
    const ScreenRect placed = PlaceAfterDpiChange(c.suggested, c.size);
    EXPECT_EQ(placed.left, c.expected.left) << c.what;
    EXPECT_EQ(placed.top, c.expected.top) << c.what;
    EXPECT_EQ(placed.right, c.expected.right) << c.what;
    EXPECT_EQ(placed.bottom, c.expected.bottom) << c.what;
  }
}

}  // namespace
}  // namespace velmo::win32
