// The program's main on Windows.
#include "platform/win32/run.h"

#include "core/failure.h"
#include "dialog/settings_dialog.h"
#include "platform/win32/dialog/dialog_platform.h"
#include "platform/win32/system/startup_environment.h"
#include "saver/slideshow_engine.h"
#include "program/failure_message.h"

namespace velmo::win32 {
namespace {

// After an exception that no part of the program expects (an allocation that failed, a fault of
// our own): the black windows go and the system gets its state back before the one box, so the
// message is never hidden behind the saver or shown without a cursor. Like every failure path, it
// shows nothing off the user's desktop and locks a secured saver's session first.
void EndAfterUnexpectedError(Win32Platform& platform, RuntimeState& state) {
  platform.CloseSaverWindows();
  SystemServices& system = platform.Services().system;
  try {
    system.SetSaverRunning(false);
    system.SetCursorShown(true);
    PrepareFailureMessage(state, system);
    system.ShowMessage(kStartUpErrorMessage, MessageIcon::kNone);
  } catch (...) {
    // The program ends with its error code whatever the box did (or when no box may show);
    // nothing else is left to tell.
  }
}

}  // namespace

int RunProgram(Win32Platform& platform) {
  int exit_code = 0;
  // Outside the handlers: the last one still needs to know whether this is a saver run.
  Program program(platform.Services());
  try {
    Win32DialogPlatform dialog_platform(platform.Exceptions(), platform.Trace(), RequestingWindow());
    SettingsDialog dialog(program, dialog_platform.Services());
    SlideshowEngine engine(program, dialog);
    StartUp(program, engine, dialog);
    // The program lives while its settings dialog is open; a saver window left behind by
    // start-up's error path goes with it.
    constexpr int kLoopWaitMilliseconds = 1000;
    while (dialog.IsOpen()) platform.Events().WaitEvents(kLoopWaitMilliseconds);
  } catch (const EndProgramNow& end) {
    exit_code = end.exit_code;
  } catch (const Failure&) {
    // A failure inside start-up's own error path has no handler left; the program ends with a
    // code that says so.
    exit_code = 1;
  } catch (...) {
    EndAfterUnexpectedError(platform, program.State());
    exit_code = 1;
  }
  Tracer& trace = platform.Trace();
  trace.Emit(trace.Line("Exit").Field("code", exit_code));
  return exit_code;
}

}  // namespace velmo::win32
