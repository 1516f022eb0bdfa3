// The platform's side of the saver window: a borderless black window over the whole screen,
// and the events it delivers to the core's handlers.
#pragma once

#include <string>

namespace velmo {

// The saver window's handlers, run by the platform inside PumpEvents.
class SaverWindowHandlers {
 public:
  virtual ~SaverWindowHandlers() = default;
  virtual void KeyDown() = 0;
  virtual void KeyPress() = 0;
  virtual void KeyUp() = 0;
  virtual void Click() = 0;
  // The cursor position in pixels.
  virtual void MouseMove(double x, double y) = 0;
  virtual void Paint() = 0;
  // Whether input has asked the saver to end, for a platform that waits for work of its own.
  virtual bool QuitRequested() const = 0;
};

class SaverWindowPort {
 public:
  virtual ~SaverWindowPort() = default;
  // Creates the window, hidden, titled "xyz", with its movie control and picture holder; a window
  // that cannot be created is a Failure. Events go to the handlers from then on.
  virtual void Create(SaverWindowHandlers& handlers) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetBackgroundBlack() = 0;
  virtual void Show() = 0;
  // Takes the window, its covers and its movie off the screen at once; it still exists.
  virtual void Hide() = 0;
  // Destroys the window; no handler runs afterwards.
  virtual void Unload() = 0;
};

}  // namespace velmo
