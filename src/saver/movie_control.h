// The movie player control on the saver window.
#pragma once

namespace velmo {

class MovieControl {
 public:
  virtual ~MovieControl() = default;
  // Puts the control's top-left corner at (left, top), pixels.
  virtual void Place(double left, double top) = 0;
};

}  // namespace velmo
