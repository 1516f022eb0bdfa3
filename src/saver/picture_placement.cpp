// The centring is computed in single precision, as the engine has always placed its pictures, and
// DrawPicture rounds the left edge half to even.
#include "saver/picture_placement.h"

#include <algorithm>

#include "core/numbers.h"

namespace velmo {

PictureOrigin CentredPictureOrigin(TwipsSize screen, PictureSize picture) {
  PictureOrigin origin;
  origin.left = static_cast<float>(screen.width) / 15.0f / 2.0f - static_cast<float>(picture.width) / 2.0f;
  origin.top = static_cast<std::int32_t>(
      RoundHalfEven(static_cast<float>(screen.height) / 15.0f / 2.0f - static_cast<float>(picture.height) / 2.0f));
  return origin;
}

PictureWindow VisibleWindow(PictureSize picture, long long x, long long y, int screen_width, int screen_height) {
  const long long first_x = std::max(0LL, -x);
  const long long end_x = std::min<long long>(picture.width, screen_width - x);
  const long long first_y = std::max(0LL, -y);
  const long long end_y = std::min<long long>(picture.height, screen_height - y);
  if (first_x >= end_x || first_y >= end_y) return PictureWindow{};
  return PictureWindow{static_cast<int>(first_x), static_cast<int>(first_y), static_cast<int>(end_x - first_x),
                       static_cast<int>(end_y - first_y)};
}

PictureWindow CentredVisibleWindow(PictureSize picture, TwipsSize screen_twips, int screen_width,
                                   int screen_height) {
  const PictureOrigin origin = CentredPictureOrigin(screen_twips, picture);
  return VisibleWindow(picture, static_cast<long long>(RoundHalfEven(origin.left)), origin.top, screen_width,
                       screen_height);
}

}  // namespace velmo
