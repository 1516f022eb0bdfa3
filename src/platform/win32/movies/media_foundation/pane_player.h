// What Media Foundation's two players share: a hidden child window of the saver window that the
// player draws into, the movie's size once the file is open, and whether it was started.
#pragma once

#include <windows.h>

#include "platform/win32/movies/movie_player.h"
#include "platform/win32/system/handles.h"

namespace velmo::win32 {

class PanePlayer : public MoviePlayer {
 public:
  int NativeWidth() const override { return native_width_; }
  int NativeHeight() const override { return native_height_; }
  void SetVisible(bool visible) override;
  // These players post nothing to the saver window: their news is read from their callbacks.
  void TakeEvents() override {}

 protected:
  explicit PanePlayer(UniqueWindow pane) : pane_(std::move(pane)) {}

  HWND Pane() const { return pane_.Get(); }
  void MovePane(int left, int top, int width, int height);
  // The size the player reports for the open file; none in either direction is a Failure.
  void TakeNativeSize(long width, long height);
  void MarkStarted() { started_ = true; }
  bool Started() const { return started_; }

 private:
  // A base's members outlive the derived player's, so the pane goes last, after the player that
  // draws into it has been shut down.
  UniqueWindow pane_;
  int native_width_ = 0;
  int native_height_ = 0;
  bool started_ = false;
};

}  // namespace velmo::win32
