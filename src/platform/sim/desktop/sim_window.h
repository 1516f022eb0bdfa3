// The saver window of the simulated desktop: a window in the desktop's list whose drawing goes
// to the simulated screen, with its picture holder and movie control.
#pragma once

#include <optional>
#include <string>

#include "platform/sim/pictures/picture_part.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "saver/display_surface.h"
#include "saver/saver_window_port.h"

namespace velmo::sim {

class SimSaverWindow : public SaverWindowPort {
 public:
  explicit SimSaverWindow(SimDesktop& desktop) : desktop_(desktop) {}
  // A Failure, with no window made, where the desktop's fault plan says that the window or its
  // movie control cannot be created.
  void Create(SaverWindowHandlers& handlers) override;
  void SetTitle(const std::string& title) override;
  void SetBackgroundBlack() override;
  void Show() override;
  void Unload() override;

 private:
  SimDesktop& desktop_;
};

class SimDisplaySurface : public DisplaySurface {
 public:
  explicit SimDisplaySurface(SimDesktop& desktop) : desktop_(desktop) {}
  void ClearWindow() override;
  void SetLineWidth(int width) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DropPicture() override { held_.reset(); }
  // Keeps only the part of the picture that the screen shows when the engine centres it. A file
  // that changes while it is read is a Failure, as a damaged one is.
  PictureSize ReadPicture(const std::string& path) override;
  // A Failure with nothing held, or where the desktop's fault plan says so. Drawn anywhere else
  // than centred, the picture's newly visible part is decoded again from its file.
  void DrawPicture(double x, double y) override;

 private:
  SimDesktop& desktop_;
  int line_width_ = 2;
  struct HeldPicture {
    std::string host_path;
    PicturePart part;
  };
  std::optional<HeldPicture> held_;
};

}  // namespace velmo::sim
