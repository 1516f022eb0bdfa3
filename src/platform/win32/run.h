// One whole run of velmo.scr: start-up, the saver or the dialog, and the message loop after.
#pragma once

#include "platform/win32/platform.h"
#include "startup/start_up.h"

namespace velmo::win32 {

// Runs StartUp with the slideshow engine and the settings dialog, then dispatches messages for
// as long as the dialog is open. Traces Exit last and gives the exit code.
int RunProgram(Win32Platform& platform);

}  // namespace velmo::win32
