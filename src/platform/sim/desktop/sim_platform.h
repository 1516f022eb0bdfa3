// The whole simulated platform put together: the desktop, each of its parts, and the trace
// layer over them, ready to hand to the core.
#pragma once

#include <memory>

#include "dialog/dialog_platform.h"
#include "platform/sim/desktop/sim_browsing.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/desktop/sim_dialog_window.h"
#include "platform/sim/desktop/sim_movie.h"
#include "platform/sim/desktop/sim_system.h"
#include "platform/sim/desktop/sim_wallpaper.h"
#include "platform/sim/desktop/sim_window.h"
#include "platform/sim/files/host_file_access.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "settings/settings_store.h"
#include "program/program.h"
#include "trace/traced_dialog.h"
#include "trace/traced_display.h"
#include "trace/traced_settings.h"
#include "trace/traced_system.h"

namespace velmo::sim {

// Settings files on the simulated drives.
class SimSettingsOpener : public SettingsOpener {
 public:
  explicit SimSettingsOpener(SimDesktop& desktop);
  std::unique_ptr<Settings> Open(const std::string& file_path) override;

 private:
  HostFileAccess files_;
  IconvCp932Codec codec_;
};

class SimPlatform {
 public:
  SimPlatform(SimOptions options, TraceSink& trace);

  SimDesktop& Desktop() { return desktop_; }
  PlatformServices& Services() { return services_; }
  Tracer& Trace() { return tracer_; }
  SimMovieControl& Movie() { return movie_; }
  DialogPlatform& DialogServices() { return dialog_services_; }
  SimDialogWindow& DialogWindow() { return dialog_window_; }
  SimBrowsing& Browsing() { return browsing_; }
  SimRegistry& Registry() { return registry_; }
  SimDesktopWallpaper& Wallpaper() { return wallpaper_; }
  SimOpenFileDialog& OpenFileDialog() { return open_file_; }
  // The message loop while a window of the program is open: the script's actions, each at its
  // time. Gives false when the script has no action left, so nothing can happen any more.
  bool DispatchNextScriptAction();

 private:
  SimDesktop desktop_;
  SimSystemServices system_;
  SimEventPump events_;
  SimStartupEnvironment environment_;
  SimSettingsOpener settings_;
  SimSaverWindow saver_window_;
  SimDisplaySurface display_;
  SimMovieControl movie_;

  Tracer tracer_;
  SimBrowsing browsing_;
  SimDialogWindow dialog_window_;
  SimRegistry registry_;
  SimDesktopWallpaper wallpaper_;
  SimOpenFileDialog open_file_;
  TracedSystemServices traced_system_;
  TracedEventPump traced_events_;
  TracedSettingsOpener traced_settings_;
  TracedSaverWindowPort traced_saver_window_;
  TracedDisplaySurface traced_display_;
  TracedMovieControl traced_movie_;
  TracedDialogWindowPort traced_dialog_window_;
  TracedRegistryPort traced_registry_;
  TracedDesktopPort traced_wallpaper_;
  PlatformServices services_;
  DialogPlatform dialog_services_;
};

}  // namespace velmo::sim
