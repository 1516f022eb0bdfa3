// The program's main on the simulated desktop.
#include "platform/sim/sim_run.h"

#include "core/failure.h"
#include "saver/slideshow_engine.h"

namespace velmo::sim {

RunOutcome RunProgram(SimPlatform& platform, SettingsDialogEntry& dialog) {
  RunOutcome outcome;
  try {
    Program program(platform.Services());
    SlideshowEngine engine(program, dialog);
    StartUp(program, engine, dialog);
  } catch (const EndProgramNow& end) {
    outcome.exit_code = end.exit_code;
  } catch (const RunTimeLimitReached&) {
    outcome.end = RunEnd::kTimeLimit;
  } catch (const Failure&) {
    // A failure inside start-up's own error path has no handler left; the program ends with a
    // code that says so.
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

}  // namespace velmo::sim
