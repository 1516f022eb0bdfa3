// The simulated saver window and its drawing.
#include "platform/sim/sim_window.h"

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/sim/picture_decoding.h"

namespace velmo::sim {

void SimSaverWindow::Create(SaverWindowHandlers& handlers) {
  desktop_.Faults().Check(FaultyOperation::kCreateSaverWindow, desktop_.Now());
  desktop_.Faults().Check(FaultyOperation::kCreateMovieControl, desktop_.Now());
  desktop_.Windows().push_back(TopLevelWindow{"frmMain", "xyz", false});
  desktop_.saver_handlers = &handlers;
}

void SimSaverWindow::SetTitle(const std::string& title) {
  if (TopLevelWindow* window = desktop_.FindOurWindow("frmMain")) window->title = title;
}

void SimSaverWindow::SetBackgroundBlack() {
  desktop_.Screen().Clear();
  desktop_.MarkScreenChanged();
}

void SimSaverWindow::Show() {
  if (TopLevelWindow* window = desktop_.FindOurWindow("frmMain")) window->visible = true;
  desktop_.saver_paint_pending = true;
}

void SimSaverWindow::Unload() {
  desktop_.RemoveOurWindow("frmMain");
  desktop_.saver_handlers = nullptr;
  desktop_.saver_paint_pending = false;
  // The movie control goes with the window: an open-complete event not yet dispatched is lost.
  desktop_.movie_open_complete_pending = false;
}

void SimDisplaySurface::ClearWindow() {
  desktop_.Screen().Clear();
  desktop_.MarkScreenChanged();
}

void SimDisplaySurface::SetLineWidth(int width) {
  if (width < 1) throw Failure("line width below 1");
  line_width_ = width;
}

void SimDisplaySurface::DrawLine(double x1, double y1, double x2, double y2) {
  desktop_.Screen().DrawStroke(x1, y1, x2, y2, line_width_);
  desktop_.MarkScreenChanged();
}

PictureSize SimDisplaySurface::ReadPicture(const std::string& path) {
  const std::optional<std::string> host_path = desktop_.Drives().HostPath(path);
  if (!host_path) throw Failure("no such drive or path: " + path);
  held_ = DecodePictureFile(*host_path);
  return PictureSize{held_->width, held_->height};
}

void SimDisplaySurface::DrawPicture(double x, double y) {
  desktop_.Faults().Check(FaultyOperation::kDrawPicture, desktop_.Now());
  if (!held_) throw Failure("no picture held");
  desktop_.Screen().Blit(*held_, static_cast<int>(RoundHalfEven(x)), static_cast<int>(RoundHalfEven(y)));
  desktop_.MarkScreenChanged();
}

}  // namespace velmo::sim
