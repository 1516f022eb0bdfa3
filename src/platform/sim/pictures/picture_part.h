// A picture decoded only in part: its full size, the rectangle of it that was kept, and that
// rectangle's pixels.
#pragma once

#include <functional>

#include "platform/sim/pictures/rgb_image.h"
#include "program/display_surface.h"
#include "saver/picture_placement.h"

namespace velmo::sim {

struct PicturePart {
  PictureSize size;
  PictureWindow window;  // inside the picture; may be empty
  RgbImage pixels;       // window.width x window.height
};

// Given the picture's size, once its header is read and its size checked, says what to keep.
using WindowChooser = std::function<PictureWindow(PictureSize)>;

inline PictureWindow KeepWhole(PictureSize size) { return WholePicture(size); }

// The chooser's answer, or a Failure when it does not lie within the picture.
PictureWindow ChooseWindow(const WindowChooser& choose, PictureSize size);

}  // namespace velmo::sim
