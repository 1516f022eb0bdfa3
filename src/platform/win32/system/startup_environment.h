// What start-up learns of the process on Windows: the program's folder and path, its command line
// after the program's path, other top-level windows, and the window that asked for the settings.
#pragma once

#include <windows.h>

#include <string>

#include "program/startup_environment.h"

namespace velmo::win32 {

class Win32StartupEnvironment : public StartupEnvironment {
 public:
  bool TopLevelWindowExists(const std::string& title) override;
  std::string ApplicationFolder() override;
  std::string CommandLine() override;
  std::uint32_t ClockSeed() override { return GetTickCount(); }
};

// The folder of the program file, in its long form when the system can give it; when it cannot
// (a folder on the way that the user may not list), the path as given.
std::wstring ApplicationFolderOf(const std::wstring& program_path);

// The path of this process's program file, as the system loaded it.
std::wstring ModulePath();

// This process's command line after the program's path, as start-up reads its switch.
std::string ProgramArguments();

// The Screen Saver settings' window that asked for the settings dialog ("/c:NNNN" on the
// program's command line); null when none was named.
HWND RequestingWindow();

// The part of a whole command line after the program's path, known by its path as loaded or its
// long form, in any letter case; see ArgumentsStart.
std::wstring ArgumentsAfterProgramPath(const std::wstring& command_line, const std::wstring& program_path);

}  // namespace velmo::win32
