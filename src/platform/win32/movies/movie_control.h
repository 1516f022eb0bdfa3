// The movie control of the saver window on Windows: each file name gets a player of its own,
// DirectShow's graph or, for what DirectShow cannot render, Media Foundation's media engine (or
// MFPlay's player where Windows has no engine), whose video shows in a child window at the place
// and size the control was given.
#pragma once

#include <functional>
#include <memory>

#include "platform/win32/desktop/saver_window.h"
#include "platform/win32/movies/media_foundation/media_foundation.h"
#include "platform/win32/movies/movie_player.h"
#include "platform/win32/movies/movie_route.h"
#include "platform/win32/system/handler_exceptions.h"
#include "program/movie_control.h"
#include "saver/movie_display_size.h"

namespace velmo::win32 {

// The size shown, as the simulated control works it out:
//   full-screen mode   the screen's size, whatever the size code;
//   code 0             the movie's own size;
//   code 1             twice its own size;
//   codes 2, 3, 4      a sixteenth, a quarter, half of the screen's area, keeping the movie's
//                      aspect ratio, rounded to whole pixels (a half to the even neighbour), at
//                      least 1 pixel each;
//   nothing open       0 x 0.
class Win32MovieControl : public MovieControl, public MovieWindowEvents {
 public:
  Win32MovieControl(Win32SaverWindow& window, HandlerExceptions& handler_exceptions, int screen_width,
                    int screen_height);

  void SetHandlers(MovieControlHandlers& handlers) override { handlers_ = &handlers; }
  // Codes 0 to 4; another code is a Failure and leaves the code as it was.
  void SetWindowSize(int code) override;
  // The video window then covers the saver window, which covers the screen.
  void SetFullScreen() override;
  // Closes the open movie, then opens the file, stopped and hidden until the next SetVisible;
  // its open-complete event is posted to the saver window and runs in the next dispatch. A file
  // that no player can open is a Failure, and then nothing is open. The opening runs off the
  // window's thread while the window's messages are dispatched; when the run ends meanwhile,
  // it returns at once with nothing open and no open-complete to come.
  void SetFileName(const std::string& path) override;
  // 2 from Run until the movie has ended, 0 otherwise.
  int PlaybackState() override;
  void Run() override;
  void Place(double left, double top) override;
  int Width() override { return SizeShown().width; }
  int Height() override { return SizeShown().height; }
  void SetVisible(bool visible) override;

  void GraphEventsQueued() override;
  void OpenCompletePosted(WPARAM opening) override;
  void SaverWindowClosing() override;

 private:
  // The player for the file by one route; null when the run ended while it opened.
  std::unique_ptr<MoviePlayer> Open(MovieRoute route, const std::wstring& path, HWND owner);
  std::unique_ptr<MoviePlayer> OpenByDirectShow(const std::wstring& path, HWND owner);
  // One of Media Foundation's players, in a pane of the saver window.
  template <typename PanePlayerKind>
  std::unique_ptr<MoviePlayer> OpenInPane(const std::wstring& path);
  PixelSize SizeShown() const;
  void Close();
  void Layout();

  Win32SaverWindow& window_;
  HandlerExceptions& handler_exceptions_;
  int screen_width_;
  int screen_height_;
  // Read once from the environment: tests play movies through one Media Foundation player alone.
  ForcedMovieRoute forced_route_;
  // While a file opens, the window's messages are dispatched; once input has asked the saver to
  // end, the opening is left behind.
  std::function<bool()> run_ending_ = [this] { return window_.QuitRequested(); };
  MovieControlHandlers* handlers_ = nullptr;
  // Before the player: Media Foundation outlives every engine and player made from it.
  MediaFoundation media_foundation_;
  std::unique_ptr<MoviePlayer> player_;
  // Counts the files opened, so that the open-complete of a file closed since is dropped.
  WPARAM opening_ = 0;
  int window_size_code_ = 0;
  bool full_screen_ = false;
  double left_ = 0;
  double top_ = 0;
  bool visible_ = false;
};

}  // namespace velmo::win32
