// The movie control's display size.
#include "saver/movie_display_size.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace velmo {
namespace {

double ScreenFraction(int code) {
  switch (code) {
    case 2:
      return 1.0 / 16;
    case 3:
      return 1.0 / 4;
    default:
      return 1.0 / 2;
  }
}

int WholePixels(double side) { return std::max(1, static_cast<int>(RoundHalfEven(side))); }

}  // namespace

PixelSize MovieDisplaySize(int size_code, bool full_screen, PixelSize movie, PixelSize screen) {
  if (full_screen) return screen;
  switch (size_code) {
    case 0:
      return movie;
    case 1:
      return {2 * movie.width, 2 * movie.height};
    default: {
      const double screen_area = static_cast<double>(screen.width) * screen.height;
      const double scale =
          std::sqrt(ScreenFraction(size_code) * screen_area / (static_cast<double>(movie.width) * movie.height));
      return {WholePixels(movie.width * scale), WholePixels(movie.height * scale)};
    }
  }
}

}  // namespace velmo
