// Starting velmo.scr, watching its windows and reading its trace.
#include "e2e/saver_process.h"

#include <psapi.h>

#include "platform/win32/system/handles.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

// The value of a JSON string starting after its opening quote; the position ends after the
// closing quote.
std::string ParseString(const std::string& text, std::size_t& position) {
  std::wstring value;
  while (position < text.size() && text[position] != '"') {
    const char c = text[position++];
    if (c != '\\') {
      // Plain bytes are UTF-8; collect them as they are and widen at the end of the run.
      std::size_t end = position;
      while (end < text.size() && text[end] != '"' && text[end] != '\\') ++end;
      value += win32::Widen(text.substr(position - 1, end - position + 1));
      position = end;
      continue;
    }
    const char escaped = text[position++];
    switch (escaped) {
      case 'n': value += L'\n'; break;
      case 'r': value += L'\r'; break;
      case 't': value += L'\t'; break;
      case 'b': value += L'\b'; break;
      case 'f': value += L'\f'; break;
      case 'u':
        value += static_cast<wchar_t>(std::stoi(text.substr(position, 4), nullptr, 16));
        position += 4;
        break;
      default: value += static_cast<wchar_t>(escaped); break;
    }
  }
  ++position;
  return win32::Narrow(value);
}

// A flat JSON object of the trace; nested values (dialog dumps) are kept as raw text.
std::map<std::string, std::string> ParseObject(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::size_t position = line.find('{');
  if (position == std::string::npos) return fields;
  ++position;
  while (position < line.size()) {
    const std::size_t quote = line.find('"', position);
    if (quote == std::string::npos) break;
    position = quote + 1;
    const std::string name = ParseString(line, position);
    position = line.find(':', position) + 1;
    if (line[position] == '"') {
      ++position;
      fields[name] = ParseString(line, position);
    } else {
      int depth = 0;
      const std::size_t start = position;
      while (position < line.size()) {
        const char c = line[position];
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') {
          if (depth == 0) break;
          --depth;
        }
        if (c == ',' && depth == 0) break;
        ++position;
      }
      fields[name] = line.substr(start, position - start);
    }
    position = line.find_first_of(",}", position);
    if (position == std::string::npos || line[position] == '}') break;
    ++position;
  }
  return fields;
}

struct WindowSearch {
  DWORD process_id;
  std::wstring title;
  const wchar_t* class_name;
  bool visible_only;
  std::vector<HWND> found;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<WindowSearch*>(search_address);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (search->process_id != 0 && owner != search->process_id) return TRUE;
  if (search->visible_only && !IsWindowVisible(window)) return TRUE;
  if (!search->title.empty() && WindowText(window) != search->title) return TRUE;
  if (search->class_name != nullptr && ClassOf(window) != search->class_name) return TRUE;
  search->found.push_back(window);
  return TRUE;
}

std::vector<HWND> Collect(WindowSearch search) {
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void WaitUntil(const std::function<bool()>& condition, int timeout_ms, const std::string& what) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  for (;;) {
    if (condition()) return;
    if (GetTickCount64() > deadline) Fail("timed out after " + std::to_string(timeout_ms) + " ms waiting for " + what);
    Sleep(50);
  }
}

const std::string& TraceEntry::Op() const {
  static const std::string kNone;
  const auto found = fields.find("op");
  return found == fields.end() ? kNone : found->second;
}

std::string TraceEntry::Field(const std::string& name) const {
  const auto found = fields.find(name);
  return found == fields.end() ? std::string("(missing)") : found->second;
}

std::vector<TraceEntry> ReadTrace(const std::wstring& path) {
  const std::string text = ReadWholeFile(path);
  std::vector<TraceEntry> trace;
  std::size_t start = 0;
  // Only whole lines: the program may be writing the next one.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    const std::string line = text.substr(start, end - start);
    trace.push_back(TraceEntry{ParseObject(line), line});
    start = end + 1;
  }
  return trace;
}

int CountOp(const std::vector<TraceEntry>& trace, const std::string& op) {
  int count = 0;
  for (const TraceEntry& entry : trace) count += entry.Op() == op ? 1 : 0;
  return count;
}

SaverProcess::SaverProcess(const AppFolder& folder, const std::wstring& arguments)
    : SaverProcess(folder.Program(), arguments, folder.TracePath()) {}

SaverProcess::SaverProcess(const std::wstring& program, const std::wstring& arguments, const std::wstring& trace_path)
    : program_(program), trace_path_(trace_path) {
  Start(L"\"" + program + L"\" " + arguments);
}

SaverProcess::SaverProcess(const AppFolder& folder, const WholeCommandLine& command_line)
    : program_(command_line.program.empty() ? folder.Program() : command_line.program),
      trace_path_(folder.TracePath()) {
  Start(command_line.text);
}

void SaverProcess::Start(std::wstring command_line) {
  DeleteFileW(trace_path_.c_str());
  // The child inherits the variable; the driver itself never reads it.
  SetEnvironmentVariableW(L"VELMO_TRACE", trace_path_.c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_at_ = GetTickCount64();
  // Wine now and then refuses to start a program just after another one of the same folder
  // ended, with ERROR_INTERNAL_ERROR; a moment later it starts.
  constexpr int kTries = 3;
  BOOL created = FALSE;
  DWORD error = 0;
  for (int tries = 0; tries < kTries && !created; ++tries) {
    if (tries > 0) Sleep(500);
    created = CreateProcessW(program_.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process_);
    error = created ? 0 : GetLastError();
    if (error != ERROR_INTERNAL_ERROR) break;
  }
  SetEnvironmentVariableW(L"VELMO_TRACE", nullptr);
  Check(created != 0, "cannot start " + win32::Narrow(program_) + ": error " + std::to_string(error));
}

SaverProcess::~SaverProcess() {
  if (!Ended()) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 10000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

OtherProgram::OtherProgram(const std::wstring& command_line) {
  std::wstring writable = command_line;
  // What it prints (taskkill's report, in the machine's language) stays out of the driver's own.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const win32::UniqueHandle nothing(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                                               nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing.Get();
  const BOOL created =
      CreateProcessW(nullptr, writable.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process_);
  Check(created != 0, "cannot start " + win32::Narrow(command_line) + ": error " + std::to_string(GetLastError()));
}

OtherProgram::~OtherProgram() {
  if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 10000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

DWORD OtherProgram::Wait(int timeout_ms) const {
  WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout_ms));
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool SaverProcess::Ended(int timeout_ms) const {
  return WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout_ms)) == WAIT_OBJECT_0;
}

DWORD SaverProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

HWND SaverProcess::FindWindowOf(const std::wstring& title, const wchar_t* class_name) const {
  const std::vector<HWND> found = Collect(WindowSearch{process_.dwProcessId, title, class_name, false, {}});
  return found.empty() ? nullptr : found.front();
}

std::vector<HWND> SaverProcess::VisibleWindows() const {
  return Collect(WindowSearch{process_.dwProcessId, L"", nullptr, true, {}});
}

namespace {

// Under Wine, GetProcessTimes and GetProcessMemoryInfo give nothing for another process; Linux's
// own account of the process, read through Wine's drive Z:, does. The process is the one whose
// command line holds the test's own program path; empty when there is none (on Windows).
std::wstring LinuxProcessFolder(const std::wstring& program) {
  const std::string wanted = win32::Narrow(program);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::wstring folder;
  do {
    const std::wstring name = found.cFileName;
    if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
    if (ReadWholeFile(L"Z:\\proc\\" + name + L"\\cmdline").find(wanted) == std::string::npos) continue;
    folder = L"Z:\\proc\\" + name;
    break;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return folder;
}

double LinuxProcessorMilliseconds(const std::wstring& folder) {
  const std::string stat = ReadWholeFile(folder + L"\\stat");
  // Fields after the command's closing parenthesis: state is the 3rd, utime the 14th, stime the
  // 15th, in clock ticks of 10 ms.
  const std::size_t position = stat.rfind(')');
  if (position == std::string::npos) return -1;
  std::vector<std::string> fields;
  for (std::size_t start = position + 2; start < stat.size();) {
    const std::size_t end = stat.find(' ', start);
    fields.push_back(stat.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (fields.size() < 13) return -1;
  return (std::stod(fields[11]) + std::stod(fields[12])) * 10.0;
}

// A "Name:   1234 kB" line of /proc/PID/status, in kilobytes; negative when missing.
double LinuxStatusKilobytes(const std::string& status, const std::string& name) {
  const std::size_t line = status.find("\n" + name + ":");
  if (line == std::string::npos) return -1;
  return std::stod(status.substr(line + name.size() + 2));
}

}  // namespace

double SaverProcess::ProcessorMilliseconds() const {
  const std::wstring linux_folder = LinuxProcessFolder(program_);
  if (!linux_folder.empty()) return LinuxProcessorMilliseconds(linux_folder);
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process_.hProcess, &created, &exited, &kernel, &user)) return -1;
  const auto value = [](const FILETIME& time) {
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  };
  return (value(kernel) + value(user)) / 10000.0;
}

MemorySample SaverProcess::Memory() const {
  MemorySample sample;
  // A running process always holds some handles; Wine answers 0 for another process.
  DWORD handles = 0;
  if (GetProcessHandleCount(process_.hProcess, &handles) && handles > 0) sample.handles = static_cast<int>(handles);
  const std::wstring linux_folder = LinuxProcessFolder(program_);
  if (!linux_folder.empty()) {
    const std::string status = ReadWholeFile(linux_folder + L"\\status");
    sample.resident_kb = LinuxStatusKilobytes(status, "VmRSS");
    sample.private_kb = LinuxStatusKilobytes(status, "VmData");
    sample.peak_resident_kb = LinuxStatusKilobytes(status, "VmHWM");
    return sample;
  }
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(process_.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
    sample.resident_kb = static_cast<double>(counters.WorkingSetSize) / 1024.0;
    sample.private_kb = static_cast<double>(counters.PrivateUsage) / 1024.0;
    sample.peak_resident_kb = static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;
  }
  return sample;
}

std::wstring WindowText(HWND window) {
  // WM_GETTEXT, not GetWindowTextW: across processes the latter gives nothing for controls.
  wchar_t text[2048] = {};
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                           &length)) {
    return {};
  }
  return std::wstring(text, length);
}

std::wstring MessageBoxText(HWND box) {
  const HWND text = GetDlgItem(box, 0xFFFF);
  return text == nullptr ? std::wstring() : WindowText(text);
}

int CountWindowsTitled(const std::wstring& title) {
  return static_cast<int>(Collect(WindowSearch{0, title, nullptr, false, {}}).size());
}

}  // namespace velmo::e2e
