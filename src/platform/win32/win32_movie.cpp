// The movie control over DirectShow graphs.
#include "platform/win32/win32_movie.h"


#include "core/failure.h"
#include "core/numbers.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_error.h"
#include "saver/movie_display_size.h"

namespace velmo::win32 {
namespace {

constexpr int kRunning = 2;

}  // namespace

Win32MovieControl::Win32MovieControl(Win32SaverWindow& window, int screen_width, int screen_height)
    : window_(window), screen_width_(screen_width), screen_height_(screen_height) {
  window_.AttachMovie(*this);
}

void Win32MovieControl::SetWindowSize(int code) {
  if (code < 0 || code > kLargestMovieSizeCode) {
    throw Failure("movie window size " + std::to_string(code) + " is not one of 0 to 4");
  }
  window_size_code_ = code;
  Layout();
}

void Win32MovieControl::SetFullScreen() {
  full_screen_ = true;
  Layout();
}

void Win32MovieControl::SetFileName(const std::string& path) {
  Close();
  if (path.empty()) throw Failure("movie file name is empty");
  const HWND owner = window_.Handle();
  if (owner == nullptr) throw Failure("movie " + path + ": the saver window does not exist");
  try {
    // Hidden until the open-complete handler has placed it and shows it, so that the new movie
    // never flashes at the old one's place and size.
    graph_ = std::make_unique<MovieGraph>(Widen(path), owner, kGraphEventMessage);
    Layout();
  } catch (const Failure& failure) {
    graph_.reset();
    throw Failure("movie " + path + ": " + failure.what());
  }
  // RenderFile has opened the file already; the event still comes from the dispatch, as the
  // control's own event would.
  if (!PostMessageW(owner, kOpenCompleteMessage, opening_, 0)) {
    graph_.reset();
    ThrowLastError("posting the movie's open-complete");
  }
}

int Win32MovieControl::PlaybackState() {
  if (!graph_) return 0;
  graph_->TakeEvents();
  return graph_->Playing() ? kRunning : 0;
}

void Win32MovieControl::Run() {
  if (!graph_) throw Failure("movie control has no open movie to run");
  graph_->Run();
}

void Win32MovieControl::Place(double left, double top) {
  left_ = left;
  top_ = top;
  Layout();
}

void Win32MovieControl::SetVisible(bool visible) {
  visible_ = visible;
  if (graph_) graph_->SetVisible(visible);
}

void Win32MovieControl::GraphEventsQueued() {
  if (graph_) graph_->TakeEvents();
}

void Win32MovieControl::OpenCompletePosted(WPARAM opening) {
  if (graph_ && opening == opening_ && handlers_ != nullptr) handlers_->OpenComplete();
}

void Win32MovieControl::SaverWindowClosing() { Close(); }

void Win32MovieControl::Close() {
  graph_.reset();
  // Any open-complete still on its way belongs to the movie just closed.
  ++opening_;
}

void Win32MovieControl::Layout() {
  if (!graph_) return;
  const PixelSize size = SizeShown();
  if (full_screen_) {
    graph_->SetPosition(0, 0, size.width, size.height);
  } else {
    graph_->SetPosition(static_cast<int>(RoundHalfEven(left_)), static_cast<int>(RoundHalfEven(top_)), size.width,
                        size.height);
  }
}

PixelSize Win32MovieControl::SizeShown() const {
  if (!graph_) return {};
  return MovieDisplaySize(window_size_code_, full_screen_, {graph_->NativeWidth(), graph_->NativeHeight()},
                          {screen_width_, screen_height_});
}

}  // namespace velmo::win32
