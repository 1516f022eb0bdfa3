// The check every decoder runs on the window it was asked to keep.
#include "platform/sim/pictures/picture_part.h"

#include "core/failure.h"

namespace velmo::sim {

PictureWindow ChooseWindow(const WindowChooser& choose, PictureSize size) {
  const PictureWindow window = choose(size);
  if (window.Empty()) return PictureWindow{};
  if (window.left < 0 || window.top < 0 || !WholePicture(size).Contains(window)) {
    throw Failure("the part of the picture to keep lies outside it");
  }
  return window;
}

}  // namespace velmo::sim
