// One whole run of the program on the simulated desktop, as velmo-sim and the tests do it.
#pragma once

#include <string>

#include "platform/sim/sim_platform.h"
#include "startup/start_up.h"

namespace velmo::sim {

enum class RunEnd { kExit, kTimeLimit };

struct RunOutcome {
  RunEnd end = RunEnd::kExit;
  int exit_code = 0;
};

// Runs StartUp with the slideshow engine and the given dialog entry, then lives on while a
// window of the program that needs the message loop is open. Traces Exit or Until last.
RunOutcome RunProgram(SimPlatform& platform, SettingsDialogEntry& dialog);

}  // namespace velmo::sim
