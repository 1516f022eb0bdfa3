// The simulated Windows desktop: the state of the world a run sees and changes, shared by the
// simulated platform's parts.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/system_services.h"
#include "dialog/browsing_port.h"
#include "platform/sim/desktop/fault_plan.h"
#include "platform/sim/desktop/framebuffer.h"
#include "platform/sim/desktop/sim_script.h"
#include "platform/sim/files/drive_map.h"
#include "program/movie_control.h"
#include "program/saver_window_port.h"

namespace velmo::sim {

struct SimOptions {
  int screen_width = 1024;
  int screen_height = 768;
  int twips_per_pixel = 15;
  std::string application_folder = "C:\\velmo";
  std::string command_line;
  std::vector<std::string> other_windows;
  std::uint32_t seed = 0;
  std::optional<long long> until_ms;
  std::optional<std::string> frames_folder;
  // The movie control reports a file open inside the write of its name instead of at the next
  // dispatch.
  bool movie_open_complete_inside_write = false;
  // The registry starts without the key "Control Panel\Desktop" of the current user, so that
  // opening it fails.
  bool registry_without_desktop_key = false;
  // The system's screen-saver setting "On resume, display logon screen".
  bool saver_secure = false;
  // The program runs on the logon screen's desktop instead of the signed-in user's.
  bool logon_desktop = false;
  // Platform operations made to fail, for the tests of the error paths.
  std::vector<InjectedFault> faults;
  // 8.3 names that the drives keep for files and folders of these names, in whatever folder;
  // the host folders themselves keep none.
  std::map<std::string, std::string> short_names;
};

struct TopLevelWindow {
  std::string name;  // "frmMain" or "frmSet" for the program's own windows, empty for others
  std::string title;
  bool visible = false;
};

struct RecordedMessage {
  long long at_ms = 0;
  std::string text;
  MessageIcon icon = MessageIcon::kNone;
  // How often the session had been locked when the box opened.
  int session_locks = 0;
};

// Thrown when the virtual clock reaches the run's time limit; it unwinds to velmo-sim's main.
struct RunTimeLimitReached {};

class SimDesktop {
 public:
  explicit SimDesktop(SimOptions options);

  const SimOptions& Options() const { return options_; }
  // The screen's size as the system reports it: its pixels times the twips of one pixel.
  TwipsSize ScreenTwips() const {
    return TwipsSize{options_.screen_width * options_.twips_per_pixel, options_.screen_height * options_.twips_per_pixel};
  }
  long long Now() const { return now_ms_; }
  // Moves the virtual clock on, up to the time limit at most; reaching it ends the run.
  void AdvanceTo(long long time_ms);
  void CheckTimeLimit() const;

  DriveMap& Drives() { return drives_; }
  // A Failure when the fault plan covers this call of the operation now, after the time the plan
  // gives the failing call.
  void CheckFault(FaultyOperation operation);
  // Whether the fault plan covers this call of the operation now, for a fault that changes the
  // world (a file cut short) instead of failing the call itself.
  bool FaultCovers(FaultyOperation operation) { return faults_.Covering(operation, now_ms_) != nullptr; }
  Framebuffer& Screen() { return screen_; }
  // Writes the screen as a PNG when it changed since the last frame, if frames are asked for.
  void MarkScreenChanged() { screen_changed_ = true; }
  void WriteFrameIfChanged();

  std::vector<TopLevelWindow>& Windows() { return windows_; }
  TopLevelWindow* FindOurWindow(const std::string& name);
  void RemoveOurWindow(const std::string& name);
  bool TitleExists(const std::string& title) const;

  int cursor_counter = 0;
  bool saver_running = false;
  int session_locks = 0;
  std::vector<RecordedMessage> messages;
  std::deque<ScriptAction> script;
  // The saver window's handlers while it exists, and whether it waits for a paint.
  SaverWindowHandlers* saver_handlers = nullptr;
  bool saver_paint_pending = false;
  // The movie control's handlers, and whether its open-complete event waits for dispatch.
  MovieControlHandlers* movie_handlers = nullptr;
  bool movie_open_complete_pending = false;
  // Performs the script's dialog actions (click CONTROL, set, select, dblclick, type, close, dump,
  // answer-open); set by the simulated settings dialog.
  std::function<void(const ScriptAction&)> dialog_action_handler;
  // The answer-open actions dispatched so far that no open-file dialog has taken yet.
  std::vector<ScriptAction> open_file_answers;
  // The process's current drive and folders while the simulated browsing that keeps them
  // exists; the open-file dialog moves them as the system's dialog does.
  BrowsingPort* browsing = nullptr;

 private:
  SimOptions options_;
  long long now_ms_ = 0;
  DriveMap drives_;
  FaultPlan faults_;
  Framebuffer screen_;
  bool screen_changed_ = false;
  long long last_frame_ms_ = -1;
  int frames_at_same_time_ = 0;
  std::vector<TopLevelWindow> windows_;
};

}  // namespace velmo::sim
