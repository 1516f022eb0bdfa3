// The movie player control on the saver window: it opens the file whose name it is given,
// reports when the file is open, plays it at the size it was told, and reports whether it plays.
#pragma once

#include <string>

namespace velmo {

// The control's event, run by the platform inside PumpEvents or inside SetFileName.
class MovieControlHandlers {
 public:
  virtual ~MovieControlHandlers() = default;
  virtual void OpenComplete() = 0;
};

class MovieControl {
 public:
  virtual ~MovieControl() = default;
  virtual void SetHandlers(MovieControlHandlers& handlers) = 0;
  // Size mode for the movies it opens: 0 own size, 1 double, 2 a sixteenth of the screen,
  // 3 a quarter, 4 half.
  virtual void SetWindowSize(int code) = 0;
  // Shows the movies over the whole screen; the size mode is left as it is.
  virtual void SetFullScreen() = 0;
  // Opens the file; OpenComplete follows once it is open. A file it cannot open is a Failure.
  virtual void SetFileName(const std::string& path) = 0;
  // Not 0 while the started movie plays; 0 once it has stopped at its end.
  virtual int PlaybackState() = 0;
  // Starts playback of the open file.
  virtual void Run() = 0;
  // Puts the control's top-left corner at (left, top), pixels.
  virtual void Place(double left, double top) = 0;
  // The size, pixels, at which the control shows the open movie.
  virtual int Width() = 0;
  virtual int Height() = 0;
  virtual void SetVisible(bool visible) = 0;
};

}  // namespace velmo
