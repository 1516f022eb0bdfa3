// The movie control over the simulated drives and the virtual clock.
#include "platform/sim/desktop/sim_movie.h"


#include "core/failure.h"
#include "saver/movie_display_size.h"

namespace velmo::sim {
namespace {

constexpr int kRunning = 2;

}  // namespace

SimMovieControl::SimMovieControl(SimDesktop& desktop) : desktop_(desktop) {}

void SimMovieControl::SetHandlers(MovieControlHandlers& handlers) {
  desktop_.movie_handlers = &handlers;
}

void SimMovieControl::SetWindowSize(int code) {
  if (code < 0 || code > kLargestMovieSizeCode) {
    throw Failure("movie window size " + std::to_string(code) + " is not one of 0 to 4");
  }
  window_size_code_ = code;
}

void SimMovieControl::SetFullScreen() { full_screen_ = true; }

void SimMovieControl::SetFileName(const std::string& path) {
  // The old movie closes, and with it any open-complete event of it not yet dispatched.
  movie_.reset();
  desktop_.movie_open_complete_pending = false;
  desktop_.CheckFault(FaultyOperation::kMovieFileName);
  if (path.empty()) throw Failure("movie file name is empty");
  const std::optional<std::string> host_path = desktop_.Drives().HostPath(path);
  if (!host_path) throw Failure("movie " + path + ": not an absolute path on a ready drive");
  AviInfo info;
  try {
    info = ReadAviHeaderFile(*host_path);
  } catch (const Failure& failure) {
    throw Failure("movie " + path + ": " + failure.what());
  }
  movie_ = OpenMovie{path, info, std::nullopt};
  // A control may report the file open while it is still being given the name; the desktop can
  // be told to do that, so both orders of the event are seen.
  if (desktop_.Options().movie_open_complete_inside_write && desktop_.movie_handlers != nullptr) {
    desktop_.movie_handlers->OpenComplete();
  } else {
    desktop_.movie_open_complete_pending = true;
  }
}

int SimMovieControl::PlaybackState() {
  desktop_.CheckFault(FaultyOperation::kPlaybackState);
  if (!movie_ || !movie_->started_ms) return 0;
  return desktop_.Now() < *movie_->started_ms + movie_->info.duration_ms ? kRunning : 0;
}

void SimMovieControl::Run() {
  if (!movie_) throw Failure("movie control has no open movie to run");
  movie_->started_ms = desktop_.Now();
}

void SimMovieControl::Place(double left, double top) {
  left_ = left;
  top_ = top;
}

int SimMovieControl::Width() { return SizeShown().width; }

int SimMovieControl::Height() { return SizeShown().height; }

void SimMovieControl::SetVisible(bool visible) { visible_ = visible; }

std::string SimMovieControl::OpenFile() const { return movie_ ? movie_->path : std::string(); }

PixelSize SimMovieControl::SizeShown() const {
  if (!movie_) return {};
  const SimOptions& options = desktop_.Options();
  return MovieDisplaySize(window_size_code_, full_screen_, {movie_->info.width, movie_->info.height},
                          {options.screen_width, options.screen_height});
}

}  // namespace velmo::sim
