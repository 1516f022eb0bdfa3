// Where the engine puts a picture (centred on the screen) and which part of it a screen of a
// given size then shows; the platforms use the second to decode no more than that part.
#pragma once

#include <cstdint>

#include "core/system_services.h"
#include "program/display_surface.h"

namespace velmo {

struct PictureOrigin {
  float left = 0;        // not rounded: a half pixel is left to DrawPicture
  std::int32_t top = 0;  // rounded half to even
};

// The picture's top-left corner when centred on a screen of that size in twips (15 to a pixel).
PictureOrigin CentredPictureOrigin(TwipsSize screen, PictureSize picture);

// A rectangle of a picture, in the picture's own pixels; empty when width or height is 0.
struct PictureWindow {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  // An empty window lies in every window.
  bool Contains(const PictureWindow& other) const {
    return other.Empty() || (other.left >= left && other.top >= top && other.left + other.width <= left + width &&
                             other.top + other.height <= top + height);
  }
  bool operator==(const PictureWindow&) const = default;
};

// The part of the picture that lands on a screen of screen_width x screen_height pixels when its
// top-left corner is drawn at pixel (x, y); empty when none does.
PictureWindow VisibleWindow(PictureSize picture, long long x, long long y, int screen_width, int screen_height);

// The part a screen of that many pixels shows of a picture that the engine centres on it, given
// the screen's size in twips as the engine reads it.
PictureWindow CentredVisibleWindow(PictureSize picture, TwipsSize screen_twips, int screen_width,
                                   int screen_height);

inline PictureWindow WholePicture(PictureSize picture) { return PictureWindow{0, 0, picture.width, picture.height}; }

}  // namespace velmo
