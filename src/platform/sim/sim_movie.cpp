// The movie control over the simulated drives and the virtual clock.
#include "platform/sim/sim_movie.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "core/numbers.h"

namespace velmo::sim {
namespace {

constexpr int kRunning = 2;
constexpr int kLargestSizeCode = 4;

// The part of the screen's area that size codes 2, 3 and 4 give the movie.
double ScreenFraction(int code) {
  switch (code) {
    case 2:
      return 1.0 / 16;
    case 3:
      return 1.0 / 4;
    default:
      return 1.0 / 2;
  }
}

int WholePixels(double side) { return std::max(1, static_cast<int>(RoundHalfEven(side))); }

}  // namespace

SimMovieControl::SimMovieControl(SimDesktop& desktop) : desktop_(desktop) {}

void SimMovieControl::SetHandlers(MovieControlHandlers& handlers) {
  desktop_.movie_handlers = &handlers;
}

void SimMovieControl::SetWindowSize(int code) {
  if (code < 0 || code > kLargestSizeCode) {
    throw Failure("movie window size " + std::to_string(code) + " is not one of 0 to 4");
  }
  window_size_code_ = code;
}

void SimMovieControl::SetFullScreen() { full_screen_ = true; }

void SimMovieControl::SetFileName(const std::string& path) {
  // The old movie closes, and with it any open-complete event of it not yet dispatched.
  movie_.reset();
  desktop_.movie_open_complete_pending = false;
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

SimMovieControl::ShownSize SimMovieControl::SizeShown() const {
  if (!movie_) return {};
  if (full_screen_) return {desktop_.Options().screen_width, desktop_.Options().screen_height};
  const int width = movie_->info.width;
  const int height = movie_->info.height;
  switch (window_size_code_) {
    case 0:
      return {width, height};
    case 1:
      return {2 * width, 2 * height};
    default: {
      const double screen_area =
          static_cast<double>(desktop_.Options().screen_width) * desktop_.Options().screen_height;
      const double scale = std::sqrt(ScreenFraction(window_size_code_) * screen_area /
                                     (static_cast<double>(width) * height));
      return {WholePixels(width * scale), WholePixels(height * scale)};
    }
  }
}

}  // namespace velmo::sim
