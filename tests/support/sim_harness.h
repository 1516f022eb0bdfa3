// A whole program run on the simulated desktop inside the test process: a fresh host folder as
// drive C, the application folder C:\velmo with its folder zzz, a settings file written from
// UTF-8 text, and the trace kept in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/runtime_state.h"
#include "platform/sim/desktop/sim_platform.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/sim_run.h"
#include "startup/start_up.h"
#include "support/trace_record.h"

namespace velmo::testing {

class RecordingDialog : public SettingsDialogEntry {
 public:
  void OpenSettingsDialog() override { ++opened; }
  int opened = 0;
};

class SimHarness {
 public:
  SimHarness();
  SimHarness(const SimHarness&) = delete;
  SimHarness& operator=(const SimHarness&) = delete;

  // The host folder of drive C and of the application folder's "zzz".
  const std::filesystem::path& DriveC() const { return drive_c_.Path(); }
  std::filesystem::path SettingsFolder() const { return DriveC() / "velmo" / "zzz"; }
  std::filesystem::path SettingsFile() const { return SettingsFolder() / "Velmo5.ini"; }

  // Writes the settings file: the UTF-8 text in code page 932, line breaks as given.
  void WriteSettings(const std::string& utf8_text);
  std::string SettingsBytes() const;

  // Options of the desktop for the next run; the command line is set by the run.
  sim::SimOptions options;
  // Drives besides C: a letter and its host folder, empty for a drive that is not ready.
  std::vector<std::pair<char, std::string>> other_drives;
  void Script(const std::string& script_text);

  // Runs the whole program: start-up, the slideshow engine, and a recording dialog entry.
  sim::RunOutcome Run(const std::string& command_line);
  // Runs start-up alone, with a slideshow entry that records the state it is entered with.
  // Gives that state, or nullopt when start-up did not reach the slideshow.
  std::optional<RuntimeState> RunStartUp(const std::string& command_line);

  TraceRecord trace;
  RecordingDialog dialog;
  // Runs the whole program with the settings dialog itself.
  sim::RunOutcome RunWithDialog(const std::string& command_line);
  // A fresh simulated desktop for a run with that command line, the harness's options and script.
  sim::SimPlatform& NewPlatform(const std::string& command_line);
  // The desktop as the last run left it.
  sim::SimDesktop& Desktop() { return platform_->Desktop(); }
  sim::SimPlatform& Platform() { return *platform_; }

 private:

  sim::TemporaryFolder drive_c_{"velmo-test"};
  std::vector<sim::ScriptAction> script_;
  std::unique_ptr<sim::SimPlatform> platform_;
};

// A file of the list: a picture of that size written into the application's folder "zzz", or
// no file at all when the width is 0.
struct ListedFile {
  std::string name;
  int width = 0;
  int height = 0;
};

// Writes the pictures and gives the section "path" that lists them, entry 0 first.
std::string PathSection(SimHarness& harness, const std::vector<ListedFile>& files);

// The UTF-8 text in code page 932.
std::string ToCp932(const std::string& utf8_text);

}  // namespace velmo::testing
