// The saver window of the simulated desktop: a window in the desktop's list whose drawing goes
// to the simulated screen, with its picture holder and movie control.
#pragma once

#include <optional>
#include <string>

#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/files/host_file_access.h"
#include "platform/sim/pictures/picture_part.h"
#include "program/display_surface.h"
#include "program/saver_window_port.h"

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
  void Hide() override;
  void Unload() override;

 private:
  SimDesktop& desktop_;
};

class SimDisplaySurface : public DisplaySurface {
 public:
  explicit SimDisplaySurface(SimDesktop& desktop)
      : desktop_(desktop), files_([&desktop](const std::string& path) { return desktop.Drives().HostPath(path); }) {}
  void ClearWindow() override;
  void SetLineWidth(int width) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DropPicture() override { held_.reset(); }
  // Keeps only the part of the picture that the screen shows when the engine centres it. The
  // picture read ahead for this path serves, if its file has not changed since. A file that
  // changes while it is read is a Failure, as a damaged one is.
  PictureSize ReadPicture(const std::string& path) override;
  // Decodes the picture at once, as velmo.scr does on a thread of its own: the virtual clock does
  // not move, so the trace is the same whether or not the read ahead is used.
  void ReadAhead(const std::string& path) override;
  // A Failure with nothing held, or where the desktop's fault plan says so. Drawn anywhere else
  // than centred, the picture's newly visible part is decoded again from its file.
  void DrawPicture(double x, double y) override;

 private:
  SimDesktop& desktop_;
  // The stamps of picture files, as the settings store takes them.
  HostFileAccess files_;
  int line_width_ = 2;
  struct HeldPicture {
    std::string host_path;
    PicturePart part;
  };
  // A picture read before its turn: what the read gave (the picture, or why it failed) and the
  // file's stamp from before the read.
  struct AheadPicture {
    std::string path;
    std::optional<FileStamp> stamp;
    std::optional<HeldPicture> picture;
    std::string failure;
  };
  HeldPicture Decode(const std::string& path);

  std::optional<HeldPicture> held_;
  std::optional<AheadPicture> ahead_;
};

}  // namespace velmo::sim
