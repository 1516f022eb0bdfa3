// One whole run of the program on the simulated desktop, as velmo-sim and the tests do it.
#pragma once

#include <string>

#include "platform/sim/desktop/sim_platform.h"
#include "startup/start_up.h"

namespace velmo::sim {

enum class RunEnd { kExit, kTimeLimit };

struct RunOutcome {
  RunEnd end = RunEnd::kExit;
  int exit_code = 0;
};

// Runs StartUp with the slideshow engine and the settings dialog, then lives on while the dialog
// is open. Traces Exit last, or Until when the time limit came or the script ran out of actions
// while the dialog was still open.
RunOutcome RunProgram(SimPlatform& platform);
// The same with another entry in place of the settings dialog; nothing stays open after it.
RunOutcome RunProgram(SimPlatform& platform, SettingsDialogEntry& dialog);
// The same again, with the program reaching the platform through services that wrap some of
// the platform's own (a measuring harness's, say).
RunOutcome RunProgram(SimPlatform& platform, PlatformServices& services, SettingsDialogEntry& dialog);

}  // namespace velmo::sim
