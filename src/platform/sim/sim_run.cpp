// The program's main on the simulated desktop.
#include "platform/sim/sim_run.h"

#include <functional>

#include "core/failure.h"
#include "dialog/settings_dialog.h"
#include "saver/slideshow_engine.h"

namespace velmo::sim {
namespace {

// The dialog entry the run uses, made once the program's core objects exist, and whether a
// window of it still keeps the program alive.
struct DialogChoice {
  std::function<SettingsDialogEntry&(Program&)> make;
  std::function<bool()> open;
};

RunOutcome Run(SimPlatform& platform, PlatformServices& services, const DialogChoice& choice) {
  RunOutcome outcome;
  try {
    Program program(services);
    SettingsDialogEntry& dialog = choice.make(program);
    SlideshowEngine engine(program, dialog);
    StartUp(program, engine, dialog);
    while (choice.open()) {
      if (!platform.DispatchNextScriptAction()) {
        outcome.end = RunEnd::kTimeLimit;
        break;
      }
    }
  } catch (const EndProgramNow& end) {
    outcome.exit_code = end.exit_code;
  } catch (const RunTimeLimitReached&) {
    outcome.end = RunEnd::kTimeLimit;
  } catch (const Failure&) {
    // A failure with no handler left (inside start-up's own error path, or in a dialog
    // handler): the program ends with a code that says so.
    outcome.exit_code = 1;
  }
  Tracer& trace = platform.Trace();
  if (outcome.end == RunEnd::kTimeLimit) {
    trace.Emit(trace.Line("Until"));
  } else {
    trace.Emit(trace.Line("Exit").Field("code", outcome.exit_code));
  }
  return outcome;
}

}  // namespace

RunOutcome RunProgram(SimPlatform& platform) {
  std::unique_ptr<SettingsDialog> dialog;
  return Run(platform, platform.Services(), DialogChoice{[&](Program& program) -> SettingsDialogEntry& {
                                      dialog = std::make_unique<SettingsDialog>(program, platform.DialogServices());
                                      return *dialog;
                                    },
                                    [&] { return dialog && dialog->IsOpen(); }});
}

RunOutcome RunProgram(SimPlatform& platform, SettingsDialogEntry& dialog) {
  return RunProgram(platform, platform.Services(), dialog);
}

RunOutcome RunProgram(SimPlatform& platform, PlatformServices& services, SettingsDialogEntry& dialog) {
  return Run(platform, services,
             DialogChoice{[&](Program&) -> SettingsDialogEntry& { return dialog; }, [] { return false; }});
}

}  // namespace velmo::sim
