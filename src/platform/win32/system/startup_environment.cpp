// The start-up environment through the Win32 API.
#include "platform/win32/system/startup_environment.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"
#include "startup/program_path_skip.h"
#include "startup/requesting_window.h"

namespace velmo::win32 {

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
