// Assembly of the simulated platform.
#include "platform/sim/desktop/sim_platform.h"

namespace velmo::sim {

SimSettingsOpener::SimSettingsOpener(SimDesktop& desktop)
    : files_([&desktop](const std::string& windows_path) { return desktop.Drives().HostPath(windows_path); }) {}

std::unique_ptr<Settings> SimSettingsOpener::Open(const std::string& file_path) {
  return std::make_unique<SettingsStore>(files_, codec_, file_path);
}

SimPlatform::SimPlatform(SimOptions options, TraceSink& trace)
    : desktop_(std::move(options)),
      system_(desktop_),
      events_(desktop_),
      environment_(desktop_),
      settings_(desktop_),
      saver_window_(desktop_),
      display_(desktop_),
      movie_(desktop_),
      tracer_(events_, trace),
      browsing_(desktop_),
      dialog_window_(desktop_, tracer_),
      registry_(desktop_),
      open_file_(desktop_),
      traced_system_(system_, tracer_),
      traced_events_(events_, tracer_),
      traced_settings_(settings_, tracer_),
      traced_saver_window_(saver_window_, tracer_),
      traced_display_(display_, tracer_),
      traced_movie_(movie_, tracer_),
      traced_dialog_window_(dialog_window_, tracer_),
      traced_registry_(registry_, tracer_),
      traced_wallpaper_(wallpaper_, tracer_),
      services_{environment_,    traced_system_,  traced_events_, traced_settings_,
                traced_saver_window_, traced_display_, traced_movie_},
      dialog_services_{traced_dialog_window_, browsing_, traced_registry_, traced_wallpaper_, open_file_} {}

bool SimPlatform::DispatchNextScriptAction() {
  if (desktop_.script.empty()) return false;
  desktop_.AdvanceTo(desktop_.script.front().at_ms);
  events_.PumpEvents();
  return true;
}

}  // namespace velmo::sim
