// The movie control's display size by size mode.
#include <gtest/gtest.h>

#include "saver/movie_display_size.h"

namespace velmo {
namespace {

TEST(MovieDisplaySize, each_size_mode_gives_its_size) {
  struct Case {
    int code;
    bool full_screen;
    PixelSize movie;
    PixelSize expected;
  };
  const PixelSize screen{1024, 768};
  const Case cases[] = {
      {0, false, {160, 120}, {160, 120}},
      {1, false, {160, 120}, {320, 240}},
      {2, false, {160, 120}, {256, 192}},  // a sixteenth of 1024 x 768, same aspect
      {3, false, {160, 120}, {512, 384}},
      {4, false, {160, 120}, {724, 543}},  // sqrt(1/2) of the screen's sides: 724.08, 543.06
      {3, false, {200, 100}, {627, 314}},  // aspect 2:1 kept: sqrt(196608 / 20000) = 3.1354
      {0, true, {160, 120}, {1024, 768}},
      {4, true, {160, 120}, {1024, 768}},
      {2, false, {1, 1}, {222, 222}},
  };
  for (const Case& c : cases) {
    const PixelSize size = MovieDisplaySize(c.code, c.full_screen, c.movie, screen);
    EXPECT_EQ(size.width, c.expected.width) << "code " << c.code << " full " << c.full_screen;
    EXPECT_EQ(size.height, c.expected.height) << "code " << c.code << " full " << c.full_screen;
  }
}

}  // namespace
}  // namespace velmo
