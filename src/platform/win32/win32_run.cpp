// The program's main on Windows.
#include "platform/win32/win32_run.h"

#include "core/failure.h"
#include "saver/slideshow_engine.h"

namespace velmo::win32 {
namespace {

struct WindowSearch {
  HWND saver_window;
  bool found = false;
};

BOOL CALLBACK NoteVisibleWindow(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<WindowSearch*>(search_address);
  if (window != search->saver_window && IsWindowVisible(window)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of this thread other than the saver window: the settings dialog,
// or one of its boxes. A saver window left behind by start-up's error path lives only as long
// as the dialog in front of it.
bool OtherWindowOpen(HWND saver_window) {
  WindowSearch search{saver_window};
  EnumThreadWindows(GetCurrentThreadId(), NoteVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int RunProgram(Win32Platform& platform, SettingsDialogEntry& dialog) {
  int exit_code = 0;
  try {
    Program program(platform.Services());
    SlideshowEngine engine(program, dialog);
    StartUp(program, engine, dialog);
    constexpr int kLoopWaitMilliseconds = 1000;
    while (OtherWindowOpen(platform.SaverWindow())) platform.Events().WaitEvents(kLoopWaitMilliseconds);
  } catch (const EndProgramNow& end) {
    exit_code = end.exit_code;
  } catch (const Failure&) {
    // A failure inside start-up's own error path has no handler left; the program ends with a
    // code that says so.
    exit_code = 1;
  }
  Tracer& trace = platform.Trace();
  trace.Emit(trace.Line("Exit").Field("code", exit_code));
  return exit_code;
}

}  // namespace velmo::win32
