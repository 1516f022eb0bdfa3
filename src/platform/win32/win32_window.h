// The saver window on Windows: a topmost borderless popup over the primary screen whose paint
// copies the back buffer, plain black covers over the other monitors that take the same input,
// and the drawing surface that draws into that buffer.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/back_buffer.h"
#include "platform/win32/handler_exceptions.h"
#include "platform/win32/picture_decoding.h"
#include "platform/win32/win32_handles.h"
#include "saver/display_surface.h"
#include "saver/saver_window_port.h"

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

class Win32SaverWindow : public SaverWindowPort {
 public:
  Win32SaverWindow(HandlerExceptions& handler_exceptions, BackBuffer& back_buffer)
      : handler_exceptions_(handler_exceptions), back_buffer_(back_buffer) {}
  ~Win32SaverWindow() override;

  void AttachMovie(MovieWindowEvents& movie) { movie_ = &movie; }

  void Create(SaverWindowHandlers& handlers) override;
  void SetTitle(const std::string& title) override;
  void SetBackgroundBlack() override;
  void Show() override;
  void Unload() override;

  // Null while the window does not exist.
  HWND Handle() const { return window_.Get(); }
  // The window while it is topmost, titled "on"; null otherwise.
  HWND TopmostHandle() const { return topmost_ ? window_.Get() : nullptr; }
  void Invalidate(const RECT& area);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(HWND window, UINT message, WPARAM w, LPARAM l);
  template <typename Call>
  void Forward(Call&& call);
  void PaintFromBackBuffer(HWND window);
  // One cover for each monitor but the primary, made anew from the system's list of monitors.
  void LayCovers();
  // While the window is titled "on", the run: topmost. Once it is "xyz" and left on screen behind
  // the settings dialog and the message boxes, not.
  void SetRunning(bool running);

  HandlerExceptions& handler_exceptions_;
  BackBuffer& back_buffer_;
  MovieWindowEvents* movie_ = nullptr;
  SaverWindowHandlers* handlers_ = nullptr;
  UniqueWindow window_;
  std::vector<UniqueWindow> covers_;
  bool shown_ = false;
  bool topmost_ = false;
};

class Win32DisplaySurface : public DisplaySurface {
 public:
  Win32DisplaySurface(Win32SaverWindow& window, BackBuffer& back_buffer)
      : window_(window), back_buffer_(back_buffer) {}
  void ClearWindow() override;
  void SetLineWidth(int width) override { back_buffer_.SetLineWidth(width); }
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DropPicture() override { held_.reset(); }
  // Keeps only the part of the picture that the screen shows when the engine centres it.
  PictureSize ReadPicture(const std::string& path) override;
  // Drawn anywhere else than centred, the picture's newly visible part is decoded again from its
  // file.
  void DrawPicture(double x, double y) override;

 private:
  Win32SaverWindow& window_;
  BackBuffer& back_buffer_;
  // Made at the first picture: the imaging factory is a COM object.
  std::optional<PictureDecoder> decoder_;
  std::optional<DecodedPicture> held_;
  std::wstring held_path_;
};

}  // namespace velmo::win32
