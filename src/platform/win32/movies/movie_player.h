// One open movie as the movie control drives it, whichever of Windows' players opened it.
#pragma once

namespace velmo::win32 {

class MoviePlayer {
 public:
  virtual ~MoviePlayer() = default;
  // The movie's own size, pixels.
  virtual int NativeWidth() const = 0;
  virtual int NativeHeight() const = 0;
  // Where its picture shows in the saver window, pixels.
  virtual void SetPosition(int left, int top, int width, int height) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void Run() = 0;
  // Takes what the player announced to the saver window with its event message.
  virtual void TakeEvents() = 0;
  // True while started and not yet at its end (a movie the player gave up on has ended too).
  virtual bool Playing() = 0;
};

}  // namespace velmo::win32
