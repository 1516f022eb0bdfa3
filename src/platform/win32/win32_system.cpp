// System services, message dispatch and the start-up environment on Windows.
#include "platform/win32/win32_system.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win32/screen_twips.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_session.h"
#include "platform/win32/wide_text.h"
#include "startup/program_path_skip.h"
#include "startup/requesting_window.h"

namespace velmo::win32 {

TwipsSize Win32SystemServices::ScreenTwips() { return PrimaryScreenTwips(); }

void Win32SystemServices::SetSaverRunning(bool running) {
  // The result is ignored: the flag only tells the system to hold back its own key handling, and
  // a saver that could not set it still shows its pictures. Newer Windows ignore it altogether.
  BOOL previous = FALSE;
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

void Win32SystemServices::ShowMessage(const std::string& text, MessageIcon icon) {
  // While the saver window is topmost, the box is its own: a window stays in front of its owner,
  // where a topmost box alone may open behind the topmost saver (so it does under Wine). Any
  // other time the box is modal to the whole thread, so the settings dialog waits (and cannot
  // SAVE again) meanwhile.
  const HWND owner = saver_window_.TopmostHandle();
  UINT style = MB_OK | MB_TOPMOST | MB_SETFOREGROUND | (owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL);
  if (icon == MessageIcon::kError) style |= MB_ICONERROR;
  const int result = MessageBoxW(owner, Widen(text).c_str(), L"Velmo", style);
  // The box's own message loop ran our window's handlers.
  handler_exceptions_.RethrowPending();
  if (result == 0) ThrowLastError("MessageBoxW");
}

bool Win32SystemServices::SaverIsSecure() { return ReadSaverIsSecure(); }

void Win32SystemServices::LockSession() { win32::LockSession(); }

bool Win32SystemServices::OnUsersDesktop() { return win32::OnUsersDesktop(); }

Win32EventPump::Win32EventPump(HandlerExceptions& handler_exceptions)
    : handler_exceptions_(handler_exceptions) {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
}

void Win32EventPump::PumpEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    handler_exceptions_.RethrowPending();
  }
}

void Win32EventPump::Sleep(int milliseconds, const bool& quit_flag) {
  if (quit_flag) return;
  if (milliseconds <= 0) {
    PumpEvents();
    return;
  }
  if (!sleep_timer_) sleep_timer_.emplace();
  SleepTimer::TimedWait wait = sleep_timer_->Start(milliseconds);
  while (wait.WaitForMessage()) {
    PumpEvents();
    if (quit_flag) return;
  }
}

void Win32EventPump::WaitEvents(int milliseconds) {
  // MWMO_INPUTAVAILABLE: a message already in the queue ends the wait too, not only one that
  // arrives after the last look at the queue.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds),
                              QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  PumpEvents();
}

long long Win32EventPump::NowMilliseconds() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (now.QuadPart - start_.QuadPart) * 1000 / frequency_.QuadPart;
}

bool Win32StartupEnvironment::TopLevelWindowExists(const std::string& title) {
  return FindWindowW(nullptr, Widen(title).c_str()) != nullptr;
}

namespace {

// The long form of a path: "C:\PROGRA~1" comes back as "C:\Program Files". Empty when the system
// cannot tell, as for a folder on the way that the user may not list; every caller then makes do
// with the path as given.
std::wstring LongPath(const std::wstring& path) {
  const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return {};
  std::wstring long_path(needed, L'\0');
  const DWORD length = GetLongPathNameW(path.c_str(), long_path.data(), needed);
  if (length == 0 || length >= needed) return {};
  long_path.resize(length);
  return long_path;
}

// File names compare as the file system compares them: code unit by code unit, upper-cased.
bool SameFilePath(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace

std::wstring ModulePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) ThrowLastError("GetModuleFileNameW");
    // A path that filled the buffer may have been cut short.
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string Win32StartupEnvironment::ApplicationFolder() { return Narrow(ApplicationFolderOf(ModulePath())); }

std::string Win32StartupEnvironment::CommandLine() { return ProgramArguments(); }

std::string ProgramArguments() { return Narrow(ArgumentsAfterProgramPath(GetCommandLineW(), ModulePath())); }

HWND RequestingWindow() {
  const std::optional<std::uint64_t> number = RequestingWindowNumber(ProgramArguments());
  return number ? reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*number)) : nullptr;
}

std::wstring ApplicationFolderOf(const std::wstring& program_path) {
  const std::wstring long_path = LongPath(program_path);
  const std::wstring& program = long_path.empty() ? program_path : long_path;
  const std::size_t last_separator = program.find_last_of(L"\\/");
  return last_separator == std::wstring::npos ? std::wstring() : program.substr(0, last_separator);
}

std::wstring ArgumentsAfterProgramPath(const std::wstring& command_line, const std::wstring& program_path) {
  // A short (8.3) spelling has no blanks, so the first blank ends it exactly and it needs no
  // spelling here; the long one may have blanks.
  const std::wstring long_path = LongPath(program_path);
  const std::vector<std::wstring_view> spellings{program_path, long_path};
  return command_line.substr(ArgumentsStart<wchar_t>(command_line, spellings, SameFilePath));
}

}  // namespace velmo::win32
