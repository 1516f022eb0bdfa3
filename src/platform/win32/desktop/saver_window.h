// The saver window on Windows: a topmost borderless popup over the primary screen whose paint
// copies the back buffer, plain black covers over the other monitors that take the same input,
// and the drawing surface that draws into that buffer.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/system_services.h"
#include "platform/win32/desktop/back_buffer.h"
#include "platform/win32/desktop/display_change_queue.h"
#include "platform/win32/pictures/picture_decoding.h"
#include "platform/win32/pictures/picture_worker.h"
#include "platform/win32/system/handler_exceptions.h"
#include "platform/win32/system/handles.h"
#include "platform/win32/timing/event_pump.h"
#include "program/display_surface.h"
#include "program/saver_window_port.h"

namespace velmo::win32 {

// Private messages of the saver window.
inline constexpr UINT kGraphEventMessage = WM_APP + 1;   // the movie's graph has events queued
inline constexpr UINT kOpenCompleteMessage = WM_APP + 2;  // wParam: which opening is complete

// What the movie control needs to hear from the window it lives on.
class MovieWindowEvents {
 public:
  virtual ~MovieWindowEvents() = default;
  virtual void GraphEventsQueued() = 0;
  virtual void OpenCompletePosted(WPARAM opening) = 0;
  // The window is about to go; the movie's own window goes first.
  virtual void SaverWindowClosing() = 0;
};

// What the drawing surface needs to hear when the back buffer has been made anew, black, at
// the screen's new size.
class BackBufferEvents {
 public:
  virtual ~BackBufferEvents() = default;
  virtual void BackBufferRemade() = 0;
};

class Win32SaverWindow : public SaverWindowPort, public PendingDrawing {
 public:
  Win32SaverWindow(HandlerExceptions& handler_exceptions, BackBuffer& back_buffer)
      : handler_exceptions_(handler_exceptions), back_buffer_(back_buffer) {}
  ~Win32SaverWindow() override;

  void AttachMovie(MovieWindowEvents& movie) { movie_ = &movie; }
  void AttachDrawing(BackBufferEvents& drawing) { drawing_ = &drawing; }

  void Create(SaverWindowHandlers& handlers) override;
  void SetTitle(const std::string& title) override;
  void SetBackgroundBlack() override;
  void Show() override;
  // The window and its covers hidden; the movie's window, a child of the window, goes with it.
  // No input reaches the handlers afterwards.
  void Hide() override;
  void Unload() override;

  // Whether input has asked the saver to end; false while the window does not exist.
  bool QuitRequested() const { return handlers_ != nullptr && handlers_->QuitRequested(); }
  // Null while the window does not exist.
  HWND Handle() const { return window_.Get(); }
  // A hidden child window of that size at the window's top-left corner, for a movie player that
  // draws into a window given to it; its input reaches the saver window's handlers as the covers'
  // does.
  UniqueWindow CreateMoviePane(int width, int height);
  // The window while it is topmost, titled "on"; null otherwise.
  HWND TopmostHandle() const { return topmost_ ? window_.Get() : nullptr; }
  // What was drawn into the back buffer since the last time, copied straight to the shown
  // window's own device context: the screen shows a step's drawing before the wait after it,
  // with no paint message in between.
  void ShowDrawing() override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(HWND window, UINT message, WPARAM w, LPARAM l);
  template <typename Call>
  void Forward(Call&& call);
  void PaintFromBackBuffer(HWND window);
  // One cover for each monitor but the primary, made anew from the system's list of monitors.
  void LayCovers();
  // The back buffer made anew at the primary monitor's size when that has changed; false when
  // it had not.
  bool FitBackBufferToScreen();
  // After a display change: the window over the primary monitor at its size, the covers laid
  // again over the others.
  void FollowScreen();
  // While the window is titled "on", the run: topmost. Once it is "xyz" and left on screen behind
  // the settings dialog and the message boxes, not.
  void SetRunning(bool running);

  HandlerExceptions& handler_exceptions_;
  BackBuffer& back_buffer_;
  MovieWindowEvents* movie_ = nullptr;
  BackBufferEvents* drawing_ = nullptr;
  SaverWindowHandlers* handlers_ = nullptr;
  UniqueWindow window_;
  std::vector<UniqueWindow> covers_;
  DisplayChangeQueue display_changes_;
  bool shown_ = false;
  bool topmost_ = false;
};

class Win32DisplaySurface : public DisplaySurface, public BackBufferEvents {
 public:
  Win32DisplaySurface(Win32SaverWindow& window, BackBuffer& back_buffer, HandlerExceptions& handler_exceptions);
  void ClearWindow() override;
  void SetLineWidth(int width) override { back_buffer_.SetLineWidth(width); }
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DropPicture() override;
  // Keeps only the part of the picture that the screen shows when the engine centres it. The
  // file opens and decodes on the picture thread while this thread dispatches the window's
  // messages; input that asks the saver to end meanwhile ends the wait with QuitWhileWaiting.
  // The picture read ahead for this path serves, if its file has not changed since.
  PictureSize ReadPicture(const std::string& path) override;
  // Starts the read of the picture on the picture thread, for the screen as it is now.
  void ReadAhead(const std::string& path) override;
  // Drawn anywhere else than centred, the picture's newly visible part is decoded again from its
  // file.
  void DrawPicture(double x, double y) override;
  // The picture on the screen, if one is there whole, drawn again where the engine's centring
  // puts it on the new screen. Not a step of the run: the trace does not show it.
  void BackBufferRemade() override;

 private:
  // What the centred part of a picture depends on besides its file.
  struct ScreenShape {
    TwipsSize twips;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenShape& other) const {
      return twips.width == other.twips.width && twips.height == other.twips.height && width == other.width &&
             height == other.height;
    }
  };
  struct AheadRead {
    std::string path;
    ScreenShape screen;
    std::shared_ptr<PictureJob> job;
  };

  void Draw(double x, double y);
  ScreenShape CurrentScreen() const;
  PictureWorker& Worker();
  // The read ahead, when it was for this path and screen and its file is unchanged; null otherwise.
  std::shared_ptr<PictureJob> TakeAhead(const std::string& path, const ScreenShape& screen);
  // Dispatches the thread's messages until the job is done; QuitWhileWaiting once input has asked
  // the saver to end first.
  void WaitFor(const PictureJob& job);
  // The job's picture, or its failure thrown again with the path.
  DecodedPicture TakePicture(PictureJob& job, const std::string& path);

  Win32SaverWindow& window_;
  BackBuffer& back_buffer_;
  HandlerExceptions& handler_exceptions_;
  // Made at the first picture.
  std::optional<PictureWorker> worker_;
  std::optional<AheadRead> ahead_;
  std::optional<DecodedPicture> held_;
  std::string held_path_;
  // The held picture is on the screen with nothing drawn over it yet.
  bool picture_whole_on_screen_ = false;
};

}  // namespace velmo::win32
