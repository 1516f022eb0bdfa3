// velmo.scr: the screen saver's entry point. Windows starts it with /S, /C, /P or /A.
#include <windows.h>

#include <string>

#include "core/failure.h"
#include "platform/win32/desktop/session.h"
#include "platform/win32/run.h"
#include "platform/win32/system/error_mode_choice.h"
#include "platform/win32/system/startup_environment.h"
#include "platform/win32/system/wide_text.h"
#include "platform/win32/trace_file_sink.h"
#include "startup/start_up.h"

namespace {

// The guards of the core's failure paths, for a failure before the core exists: false when no
// box may show; a secured saver's session is locked before the box.
bool ReadyForSetUpFailureMessage() {
  if (!velmo::win32::OnUsersDesktop()) return false;
  bool saver_run = true;
  try {
    saver_run = velmo::StartsSaverRun(velmo::win32::ProgramArguments());
  } catch (const velmo::Failure&) {
    // Without its own path the program cannot read its switch; it takes the safe side.
  }
  if (saver_run && velmo::win32::ReadSaverIsSecure()) velmo::win32::LockSession();
  return true;
}

static_assert(velmo::win32::kNoCriticalErrorBox == SEM_FAILCRITICALERRORS);
static_assert(velmo::win32::kNoOpenFileErrorBox == SEM_NOOPENFILEERRORBOX);

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before any file is opened, the trace's included, and before any other thread starts: the mode
  // is the whole process's, and the threads' own opens (the pictures', the movie players') never
  // bring up a box of Windows'. The previous mode it gives back is not needed.
  SetErrorMode(velmo::win32::ErrorModeWithoutSystemBoxes(GetErrorMode()));
  try {
    const std::unique_ptr<velmo::TraceSink> trace = velmo::win32::TraceSinkFromEnvironment();
    velmo::win32::Win32Platform platform(*trace);
    return velmo::win32::RunProgram(platform);
  } catch (const velmo::Failure& failure) {
    // The platform itself could not be set up (COM, the screen's bitmap, the trace file asked
    // for): nothing of the saver can run, and the box is the only way to say why.
    if (!ReadyForSetUpFailureMessage()) return 1;
    const std::string text = std::string("起動できません。\r\n") + failure.what();
    MessageBoxW(nullptr, velmo::win32::Widen(text).c_str(), L"Velmo", MB_OK | MB_ICONERROR);
    return 1;
  } catch (...) {
    // Setting up the platform failed in a way it does not foresee; its windows are gone with it.
    if (!ReadyForSetUpFailureMessage()) return 1;
    MessageBoxW(nullptr, velmo::win32::Widen(velmo::kStartUpErrorMessage).c_str(), L"Velmo", MB_OK | MB_TOPMOST);
    return 1;
  }
}
