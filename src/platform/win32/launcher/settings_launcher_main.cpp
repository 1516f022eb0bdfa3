// velmo-settings.exe: opens Velmo's settings dialog by starting velmo.scr /C from the same folder.
#include <windows.h>

#include <string>

#include "platform/win32/launcher/settings_launch.h"
#include "platform/win32/system/handles.h"

namespace {

// The launcher's own full path, however long.
std::wstring OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L"";
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 ? std::wstring(text, length) : L"エラー " + std::to_wstring(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  return message;
}

int CannotOpen(const std::wstring& program, DWORD code) {
  const std::wstring text = L"Velmo の設定を開けませんでした。\r\n\r\n" + program + L"\r\n\r\n" + SystemMessage(code) +
                            L"\r\n\r\nVelmo をもう一度インストールしてください。";
  MessageBoxW(nullptr, text.c_str(), L"Velmo の設定", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring own_path = OwnPath();
  if (own_path.empty()) return CannotOpen(L"velmo.scr", GetLastError());
  const std::optional<velmo::win32::SaverLaunch> launch = velmo::win32::SettingsLaunchBeside(own_path);
  if (!launch) return CannotOpen(own_path, ERROR_BAD_PATHNAME);

  // Suspended, so that the right to come to the front passes to velmo.scr before its dialog shows.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::wstring command_line = launch->command_line;
  if (!CreateProcessW(launch->program.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &started)) {
    return CannotOpen(launch->program, GetLastError());
  }
  const velmo::win32::UniqueHandle process(started.hProcess);
  const velmo::win32::UniqueHandle thread(started.hThread);
  // Started by the shell from the Start menu, this program may set the foreground window, and it
  // passes that on. Should it not pass, the dialog still opens, only behind the active window.
  AllowSetForegroundWindow(started.dwProcessId);
  if (ResumeThread(thread.Get()) == static_cast<DWORD>(-1)) {
    const DWORD code = GetLastError();
    TerminateProcess(process.Get(), 1);
    return CannotOpen(launch->program, code);
  }
  return 0;
}
