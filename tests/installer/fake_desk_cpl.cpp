// desk.cpl for the setup program's tests: Wine has no Screen Saver settings, so a test puts this
// in the prefix's system32 to see what `rundll32.exe desk.cpl,InstallScreenSaver PATH` is given.
// It writes the command line it receives, in UTF-8, to the file that VELMO_FAKE_DESK_CPL_LOG
// names, and shows nothing.
#include <windows.h>

#include <string>

#include "platform/win32/system/handles.h"
#include "platform/win32/system/wide_text.h"

namespace {

void Record(const std::wstring& command_line) {
  wchar_t log[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"VELMO_FAKE_DESK_CPL_LOG", log, MAX_PATH) == 0) return;
  // A test that finds no log says that nothing arrived here; there is no one else to tell.
  const velmo::win32::UniqueHandle file(
      CreateFileW(log, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string text = velmo::win32::Narrow(command_line) + "\n";
  DWORD written = 0;
  WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

// rundll32 calls the wide entry point where a DLL has one.
extern "C" __declspec(dllexport) void CALLBACK InstallScreenSaverW(HWND, HINSTANCE, LPWSTR command_line, int) {
  Record(command_line);
}
