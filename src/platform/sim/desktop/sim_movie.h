// The simulated desktop's movie control: it opens real AVI files and plays each for the length
// its header gives, on the desktop's virtual clock.
#pragma once

#include <optional>
#include <string>

#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/movies/avi_header.h"
#include "program/movie_control.h"
#include "saver/movie_display_size.h"

namespace velmo::sim {

// The open movie shows at the size MovieDisplaySize gives for the size mode, worked out whenever
// it is asked for; with nothing open, 0 x 0.
class SimMovieControl : public MovieControl {
 public:
  explicit SimMovieControl(SimDesktop& desktop);

  void SetHandlers(MovieControlHandlers& handlers) override;
  // Codes 0 to 4; another code is a Failure and leaves the code as it was.
  void SetWindowSize(int code) override;
  void SetFullScreen() override;
  // Closes the open movie, dropping its open-complete event if still pending, then opens the
  // file, stopped, and leaves its open-complete event pending for the desktop's next dispatch.
  // An empty path, one whose drive is missing or not ready, a missing file or one that is no
  // AVI is a Failure, and then nothing is open and no event is pending; so is a refusal of the
  // desktop's fault plan, after the time the plan gives it.
  void SetFileName(const std::string& path) override;
  // 2 from Run until the movie's length has passed on the virtual clock, 0 otherwise; a Failure
  // where the desktop's fault plan says so.
  int PlaybackState() override;
  // Starts the open movie from its beginning at the desktop's current time; a Failure when
  // nothing is open.
  void Run() override;
  void Place(double left, double top) override;
  int Width() override;
  int Height() override;
  void SetVisible(bool visible) override;

  int WindowSizeCode() const { return window_size_code_; }
  bool FullScreen() const { return full_screen_; }
  double Left() const { return left_; }
  double Top() const { return top_; }
  bool Visible() const { return visible_; }
  // The Windows path of the open movie; empty when nothing is open.
  std::string OpenFile() const;

 private:
  struct OpenMovie {
    std::string path;
    AviInfo info;
    std::optional<long long> started_ms;
  };

  PixelSize SizeShown() const;

  SimDesktop& desktop_;
  std::optional<OpenMovie> movie_;
  int window_size_code_ = 0;
  bool full_screen_ = false;
  double left_ = 0;
  double top_ = 0;
  bool visible_ = false;
};

}  // namespace velmo::sim
