// The system services, event dispatch, clock and start-up environment of Windows.
#pragma once

#include <windows.h>

#include <optional>

#include "core/event_pump.h"
#include "core/system_services.h"
#include "platform/win32/handler_exceptions.h"
#include "platform/win32/sleep_timer.h"
#include "platform/win32/win32_window.h"
#include "startup/startup_environment.h"

namespace velmo::win32 {

class Win32SystemServices : public SystemServices {
 public:
  Win32SystemServices(HandlerExceptions& handler_exceptions, const Win32SaverWindow& saver_window)
      : handler_exceptions_(handler_exceptions), saver_window_(saver_window) {}
  // The primary screen in pixels times 15.
  TwipsSize ScreenTwips() override;
  int SetCursorShown(bool show) override { return ShowCursor(show ? TRUE : FALSE); }
  void SetSaverRunning(bool running) override;
  void ShowMessage(const std::string& text, MessageIcon icon) override;
  bool SaverIsSecure() override;
  void LockSession() override;
  bool OnUsersDesktop() override;

 private:
  HandlerExceptions& handler_exceptions_;
  const Win32SaverWindow& saver_window_;
};

// Dispatches the thread's window messages; handlers run inside DispatchMessageW.
class Win32EventPump : public EventPump, public Clock {
 public:
  explicit Win32EventPump(HandlerExceptions& handler_exceptions);
  void PumpEvents() override;
  // Dispatches the messages that come meanwhile, and ends after the one whose handler set
  // quit_flag.
  void Sleep(int milliseconds, const bool& quit_flag) override;
  // Waits for the next message to arrive, or for the time given, then dispatches all pending.
  void WaitEvents(int milliseconds) override;
  long long NowMilliseconds() override;

 private:
  HandlerExceptions& handler_exceptions_;
  LARGE_INTEGER start_{};
  LARGE_INTEGER frequency_{};
  // Made at the first sleep: a settings dialog alone never sleeps.
  std::optional<SleepTimer> sleep_timer_;
};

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
