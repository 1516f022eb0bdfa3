// The simulated saver window and its drawing.
#include "platform/sim/desktop/sim_window.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/sim/pictures/picture_decoding.h"
#include "saver/picture_placement.h"
#include "saver/same_picture_file.h"

namespace velmo::sim {
namespace {

// What another program does to a file while it is read: it shortens it.
void CutToHalf(const std::string& host_path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(host_path, error);
  if (!error) std::filesystem::resize_file(host_path, size / 2, error);
  if (error) throw Failure("cannot cut " + host_path + " short: " + error.message());
}

}  // namespace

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

void SimSaverWindow::Hide() {
  if (TopLevelWindow* window = desktop_.FindOurWindow("frmMain")) window->visible = false;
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

SimDisplaySurface::HeldPicture SimDisplaySurface::Decode(const std::string& path) {
  const std::optional<std::string> host_path = desktop_.Drives().HostPath(path);
  if (!host_path) throw Failure("no such drive or path: " + path);
  const TwipsSize twips = desktop_.ScreenTwips();
  const int screen_width = desktop_.Screen().Width();
  const int screen_height = desktop_.Screen().Height();
  const bool cut_short = desktop_.FaultCovers(FaultyOperation::kReadPictureCutShort);
  return HeldPicture{*host_path, DecodePictureFile(*host_path, [&](PictureSize size) {
                       if (cut_short) CutToHalf(*host_path);
                       return CentredVisibleWindow(size, twips, screen_width, screen_height);
                     })};
}

PictureSize SimDisplaySurface::ReadPicture(const std::string& path) {
  std::optional<AheadPicture> ahead = std::exchange(ahead_, std::nullopt);
  if (ahead && ahead->path == path && SamePictureFile(ahead->stamp, files_.Stamp(path))) {
    if (!ahead->picture) throw Failure(ahead->failure);
    held_ = std::move(ahead->picture);
  } else {
    held_ = Decode(path);
  }
  return held_->part.size;
}

void SimDisplaySurface::ReadAhead(const std::string& path) {
  ahead_.reset();
  AheadPicture ahead{path, files_.Stamp(path), std::nullopt, {}};
  try {
    ahead.picture = Decode(path);
  } catch (const Failure& failure) {
    // Kept, not reported: ReadPicture reports it when the picture's turn comes.
    ahead.failure = failure.what();
  }
  ahead_ = std::move(ahead);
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
