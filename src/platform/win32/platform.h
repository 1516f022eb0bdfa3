// The whole Windows platform put together: each part, and the trace layer over them, ready to
// hand to the core, exactly as the simulated platform is assembled.
#pragma once

#include <memory>

#include "platform/win32/desktop/back_buffer.h"
#include "platform/win32/desktop/saver_window.h"
#include "platform/win32/desktop/system_services.h"
#include "platform/win32/files/cp932_codec.h"
#include "platform/win32/files/settings_file_access.h"
#include "platform/win32/movies/movie_control.h"
#include "platform/win32/system/handler_exceptions.h"
#include "platform/win32/system/handles.h"
#include "platform/win32/system/startup_environment.h"
#include "platform/win32/timing/event_pump.h"
#include "settings/settings_store.h"
#include "program/program.h"
#include "trace/traced_display.h"
#include "trace/traced_settings.h"
#include "trace/traced_system.h"

namespace velmo::win32 {

// Settings files on the machine's own drives.
class Win32SettingsOpener : public SettingsOpener {
 public:
  std::unique_ptr<Settings> Open(const std::string& file_path) override {
    return std::make_unique<SettingsStore>(files_, codec_, file_path);
  }

 private:
  Win32FileAccess files_;
  Win32Cp932Codec codec_;
};

class Win32Platform {
 public:
  explicit Win32Platform(TraceSink& trace);

  PlatformServices& Services() { return services_; }
  Tracer& Trace() { return tracer_; }
  // The dispatch without the trace, for the message loop after start-up.
  Win32EventPump& Events() { return events_; }
  HWND SaverWindow() const { return saver_window_.Handle(); }
  // The saver window and its covers off the screen, then gone, without the core's unload handler.
  void CloseSaverWindows() {
    saver_window_.Hide();
    saver_window_.Unload();
  }
  // Where a window procedure keeps what a core handler threw until the dispatch gives it back.
  HandlerExceptions& Exceptions() { return handler_exceptions_; }

 private:
  // First in, last out: every COM object below is released before COM is left.
  ComApartment com_;
  HandlerExceptions handler_exceptions_;
  Win32EventPump events_;
  Win32StartupEnvironment environment_;
  Win32SettingsOpener settings_;
  BackBuffer back_buffer_;
  Win32SaverWindow saver_window_;
  Win32DisplaySurface display_;
  // After the window: its message boxes belong to the window during a run.
  Win32SystemServices system_;
  // Made after the window, so gone before it: the video window closes while its owner exists.
  Win32MovieControl movie_;

  Tracer tracer_;
  TracedSystemServices traced_system_;
  TracedEventPump traced_events_;
  TracedSettingsOpener traced_settings_;
  TracedSaverWindowPort traced_saver_window_;
  TracedDisplaySurface traced_display_;
  TracedMovieControl traced_movie_;
  PlatformServices services_;
};

}  // namespace velmo::win32
