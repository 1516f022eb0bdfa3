// The simulated saver window and its drawing.
#include "platform/sim/desktop/sim_window.h"

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/sim/pictures/picture_decoding.h"
#include "saver/picture_placement.h"

namespace velmo::sim {

void SimSaverWindow::Create(SaverWindowHandlers& handlers) {
  desktop_.CheckFault(FaultyOperation::kCreateSaverWindow);
  desktop_.CheckFault(FaultyOperation::kCreateMovieControl);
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
  const TwipsSize twips = desktop_.ScreenTwips();
  const int screen_width = desktop_.Screen().Width();
  const int screen_height = desktop_.Screen().Height();
  held_ = HeldPicture{*host_path, DecodePictureFile(*host_path, [&](PictureSize size) {
                        return CentredVisibleWindow(size, twips, screen_width, screen_height);
                      })};
  return held_->part.size;
}

void SimDisplaySurface::DrawPicture(double x, double y) {
  desktop_.CheckFault(FaultyOperation::kDrawPicture);
  if (!held_) throw Failure("no picture held");
  const auto left = static_cast<long long>(RoundHalfEven(x));
  const auto top = static_cast<long long>(RoundHalfEven(y));
  PicturePart& part = held_->part;
  const PictureWindow shown =
      VisibleWindow(part.size, left, top, desktop_.Screen().Width(), desktop_.Screen().Height());
  if (!part.window.Contains(shown)) {
    part = DecodePictureFile(held_->host_path, [&](PictureSize) { return shown; });
  }
  if (!part.window.Empty()) {
    desktop_.Screen().Blit(part.pixels, static_cast<int>(left + part.window.left),
                           static_cast<int>(top + part.window.top));
  }
  desktop_.MarkScreenChanged();
}

}  // namespace velmo::sim
