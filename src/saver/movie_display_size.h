// The size at which the movie control shows a movie, by its size mode: the rule every
// realisation of the control follows, so a movie is centred alike on each.
#pragma once

namespace velmo {

struct PixelSize {
  int width = 0;
  int height = 0;
};

inline constexpr int kLargestMovieSizeCode = 4;

// Full-screen mode: the screen's size, whatever the code. Code 0: the movie's own size; 1: twice
// it; 2, 3, 4: a sixteenth, a quarter, half of the screen's area, keeping the movie's aspect —
// both sides scaled by sqrt(fraction × screen area / movie area) and rounded to whole pixels
// (a half to the even neighbour), at least 1 pixel each.
PixelSize MovieDisplaySize(int size_code, bool full_screen, PixelSize movie, PixelSize screen);

}  // namespace velmo
