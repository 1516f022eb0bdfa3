// The pane of a Media Foundation player.
#include "platform/win32/movies/media_foundation/pane_player.h"

#include <string>

#include "core/failure.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {

void PanePlayer::SetVisible(bool visible) {
  // The return value is the window's previous visibility, not an error.
  ShowWindow(pane_.Get(), visible ? SW_SHOWNA : SW_HIDE);
}

void PanePlayer::MovePane(int left, int top, int width, int height) {
  if (!MoveWindow(pane_.Get(), left, top, width, height, TRUE)) ThrowLastError("placing the movie");
}

void PanePlayer::TakeNativeSize(long width, long height) {
  if (width <= 0 || height <= 0) {
    throw Failure("the movie has no picture (" + std::to_string(width) + " x " + std::to_string(height) + ")");
  }
  native_width_ = static_cast<int>(width);
  native_height_ = static_cast<int>(height);
}

}  // namespace velmo::win32
