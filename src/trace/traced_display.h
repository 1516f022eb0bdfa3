// Trace decorators of the saver window, its drawing surface and its movie control.
#pragma once

#include "program/display_surface.h"
#include "program/movie_control.h"
#include "program/saver_window_port.h"
#include "trace/tracer.h"

namespace velmo {

class TracedDisplaySurface : public DisplaySurface {
 public:
  TracedDisplaySurface(DisplaySurface& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  void ClearWindow() override;
  void SetLineWidth(int width) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DropPicture() override;
  PictureSize ReadPicture(const std::string& path) override;
  // Not traced: it changes nothing the program shows, and a platform may take it or not.
  void ReadAhead(const std::string& path) override { inner_.ReadAhead(path); }
  void DrawPicture(double x, double y) override;

 private:
  DisplaySurface& inner_;
  Tracer& tracer_;
};

class TracedSaverWindowPort : public SaverWindowPort {
 public:
  TracedSaverWindowPort(SaverWindowPort& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  void Create(SaverWindowHandlers& handlers) override { inner_.Create(handlers); }
  void SetTitle(const std::string& title) override;
  void SetBackgroundBlack() override { inner_.SetBackgroundBlack(); }
  void Show() override;
  // Not traced: the unload that follows it is, and the screen shows nothing a trace would.
  void Hide() override { inner_.Hide(); }
  void Unload() override;

 private:
  SaverWindowPort& inner_;
  Tracer& tracer_;
  std::string title_ = "xyz";
};

class TracedMovieControl : public MovieControl {
 public:
  TracedMovieControl(MovieControl& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  void SetHandlers(MovieControlHandlers& handlers) override { inner_.SetHandlers(handlers); }
  void SetWindowSize(int code) override;
  void SetFullScreen() override;
  void SetFileName(const std::string& path) override;
  int PlaybackState() override { return inner_.PlaybackState(); }
  void Run() override;
  void Place(double left, double top) override;
  int Width() override { return inner_.Width(); }
  int Height() override { return inner_.Height(); }
  void SetVisible(bool visible) override { inner_.SetVisible(visible); }

 private:
  MovieControl& inner_;
  Tracer& tracer_;
};

}  // namespace velmo
