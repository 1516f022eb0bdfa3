// The movie control over DirectShow graphs, Media Foundation's media engine and MFPlay's player.
#include "platform/win32/movies/movie_control.h"

#include <string>

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/win32/movies/directshow/graph_thread.h"
#include "platform/win32/movies/directshow/movie_graph.h"
#include "platform/win32/movies/media_foundation/media_engine_player.h"
#include "platform/win32/movies/media_foundation/mfplay_player.h"
#include "platform/win32/movies/movie_route.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"
#include "platform/win32/timing/wait_for_worker.h"
#include "saver/movie_display_size.h"

namespace velmo::win32 {
namespace {

constexpr int kRunning = 2;

// Set by the end-to-end tests only: "1" for the media engine, "player" for MFPlay's player.
constexpr wchar_t kForceMediaFoundationVariable[] = L"VELMO_TEST_MEDIA_FOUNDATION";

ForcedMovieRoute ForcedRoute() {
  wchar_t value[8] = {};
  const DWORD length = GetEnvironmentVariableW(kForceMediaFoundationVariable, value, 8);
  if (length >= 8) return ForcedMovieRoute::kNone;
  const std::wstring text(value, length);
  if (text == L"1") return ForcedMovieRoute::kMediaEngine;
  if (text == L"player") return ForcedMovieRoute::kMfPlay;
  return ForcedMovieRoute::kNone;
}

const char* RouteName(MovieRoute route) {
  switch (route) {
    case MovieRoute::kDirectShow: return "DirectShow";
    case MovieRoute::kMediaEngine: return "Media Foundation";
    case MovieRoute::kMfPlay: return "MFPlay";
  }
  return "a movie player";
}

}  // namespace

Win32MovieControl::Win32MovieControl(Win32SaverWindow& window, HandlerExceptions& handler_exceptions,
                                     int screen_width, int screen_height)
    : window_(window),
      handler_exceptions_(handler_exceptions),
      screen_width_(screen_width),
      screen_height_(screen_height),
      forced_route_(ForcedRoute()) {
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
  const std::wstring wide_path = Widen(path);
  std::string reasons;
  const bool engine_present = media_foundation_.MediaEnginePresent();
  // MFPlay is looked for only where it may be used.
  const bool mfplay_present =
      (!engine_present || forced_route_ == ForcedMovieRoute::kMfPlay) && media_foundation_.MediaPlayerPresent();
  for (const MovieRoute route : MovieRoutes(forced_route_, engine_present, mfplay_present)) {
    if (run_ending_()) return;
    try {
      player_ = Open(route, wide_path, owner);
      // Opened, or the run ended while it opened: either way no other player is tried.
      break;
    } catch (const Failure& failure) {
      if (!reasons.empty()) reasons += "; ";
      reasons += std::string(RouteName(route)) + ": " + failure.what();
    }
  }
  if (!player_) {
    if (run_ending_()) return;
    throw Failure("movie " + path + ": " + (reasons.empty() ? "no movie player on this system" : reasons));
  }
  try {
    // Hidden until the open-complete handler has placed it and shows it, so that the new movie
    // never flashes at the old one's place and size.
    Layout();
  } catch (const Failure& failure) {
    player_.reset();
    throw Failure("movie " + path + ": " + failure.what());
  }
  // The file is open already; the event still comes from the dispatch, as the control's own
  // event would.
  if (!PostMessageW(owner, kOpenCompleteMessage, opening_, 0)) {
    player_.reset();
    ThrowLastError("posting the movie's open-complete");
  }
}

std::unique_ptr<MoviePlayer> Win32MovieControl::Open(MovieRoute route, const std::wstring& path, HWND owner) {
  switch (route) {
    case MovieRoute::kDirectShow: return OpenByDirectShow(path, owner);
    case MovieRoute::kMediaEngine: return OpenInPane<MediaEnginePlayer>(path);
    case MovieRoute::kMfPlay: return OpenInPane<MfPlayPlayer>(path);
  }
  throw Failure("no such movie player");
}

std::unique_ptr<MoviePlayer> Win32MovieControl::OpenByDirectShow(const std::wstring& path, HWND owner) {
  GraphThread thread(path);
  if (!WaitDispatching(thread.Built(), handler_exceptions_, run_ending_)) return nullptr;
  return std::make_unique<MovieGraph>(std::move(thread), owner, kGraphEventMessage);
}

template <typename PanePlayerKind>
std::unique_ptr<MoviePlayer> Win32MovieControl::OpenInPane(const std::wstring& path) {
  // At the screen's size until the file is open and the pane gets the movie's: a player that
  // draws into a window sizes what it draws on by the window it is given, and one of 0 x 0 may
  // never show a picture.
  auto pane = window_.CreateMoviePane(screen_width_, screen_height_);
  auto player = std::make_unique<PanePlayerKind>(media_foundation_, std::move(pane), path);
  do {
    if (!WaitDispatching(player->Settled(), handler_exceptions_, run_ending_)) return nullptr;
  } while (!player->FinishOpening());
  return player;
}

int Win32MovieControl::PlaybackState() {
  if (!player_) return 0;
  return player_->Playing() ? kRunning : 0;
}

void Win32MovieControl::Run() {
  if (!player_) throw Failure("movie control has no open movie to run");
  player_->Run();
}

void Win32MovieControl::Place(double left, double top) {
  left_ = left;
  top_ = top;
  Layout();
}

void Win32MovieControl::SetVisible(bool visible) {
  visible_ = visible;
  if (player_) player_->SetVisible(visible);
}

void Win32MovieControl::GraphEventsQueued() {
  if (player_) player_->TakeEvents();
}

void Win32MovieControl::OpenCompletePosted(WPARAM opening) {
  if (player_ && opening == opening_ && handlers_ != nullptr) handlers_->OpenComplete();
}

void Win32MovieControl::SaverWindowClosing() { Close(); }

void Win32MovieControl::Close() {
  player_.reset();
  // Any open-complete still on its way belongs to the movie just closed.
  ++opening_;
}

void Win32MovieControl::Layout() {
  if (!player_) return;
  const PixelSize size = SizeShown();
  if (full_screen_) {
    player_->SetPosition(0, 0, size.width, size.height);
  } else {
    player_->SetPosition(static_cast<int>(RoundHalfEven(left_)), static_cast<int>(RoundHalfEven(top_)), size.width,
                         size.height);
  }
}

PixelSize Win32MovieControl::SizeShown() const {
  if (!player_) return {};
  return MovieDisplaySize(window_size_code_, full_screen_, {player_->NativeWidth(), player_->NativeHeight()},
                          {screen_width_, screen_height_});
}

}  // namespace velmo::win32
