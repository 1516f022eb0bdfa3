// The program's core objects, one per process: the platform it runs on, the shared run-time
// state, the settings file, the saver window and the random generator.
#pragma once

#include <memory>

#include "core/event_pump.h"
#include "core/random_generator.h"
#include "core/runtime_state.h"
#include "core/system_services.h"
#include "program/display_surface.h"
#include "program/movie_control.h"
#include "program/saver_window.h"
#include "program/saver_window_port.h"
#include "settings/settings.h"
#include "program/startup_environment.h"

namespace velmo {

struct PlatformServices {
  StartupEnvironment& environment;
  SystemServices& system;
  EventPump& events;
  SettingsOpener& settings;
  SaverWindowPort& saver_window;
  DisplaySurface& display;
  MovieControl& movie;
};

class Program {
 public:
  explicit Program(PlatformServices& platform)
      : platform_(platform), window_(state_, platform.saver_window, platform.system) {}

  PlatformServices& Platform() { return platform_; }
  RuntimeState& State() { return state_; }
  SaverWindow& Window() { return window_; }
  RandomGenerator& Random() { return random_; }
  // The settings file; open from start-up's loading on.
  Settings& SettingsFile() { return *settings_; }
  void OpenSettings(const std::string& file_path) { settings_ = platform_.settings.Open(file_path); }

 private:
  PlatformServices& platform_;
  RuntimeState state_;
  SaverWindow window_;
  RandomGenerator random_;
  std::unique_ptr<Settings> settings_;
};

}  // namespace velmo
