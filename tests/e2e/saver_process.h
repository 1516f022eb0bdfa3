// velmo.scr started by the driver: its process, its windows, its message boxes and its trace.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/app_folder.h"

namespace velmo::e2e {

// Polls the condition every 50 ms until it holds; a CheckFailed naming it after the deadline.
void WaitUntil(const std::function<bool()>& condition, int timeout_ms, const std::string& what);

// One trace line: its op and its fields, strings unescaped, other values as written.
struct TraceEntry {
  std::map<std::string, std::string> fields;
  std::string line;
  const std::string& Op() const;
  std::string Field(const std::string& name) const;
};

std::vector<TraceEntry> ReadTrace(const std::wstring& path);
// How many lines of the trace have this op.
int CountOp(const std::vector<TraceEntry>& trace, const std::string& op);

// The memory of a running process; a figure the system does not give stays negative.
struct MemorySample {
  double resident_kb = -1;  // in physical memory: Linux's VmRSS, Windows' working set
  double private_kb = -1;   // the process's own data: Linux's VmData, Windows' private bytes
  double peak_resident_kb = -1;  // the most resident so far: Linux's VmHWM, Windows' peak working set
  int handles = -1;
};

// A command line given whole, the program's path included, as the system may pass it; and the
// path the program is started by, when not the folder's own spelling of it.
struct WholeCommandLine {
  std::wstring text;
  std::wstring program;
};

class SaverProcess {
 public:
  // Starts the folder's velmo.scr with the arguments after its path, tracing to the folder's
  // trace file.
  SaverProcess(const AppFolder& folder, const std::wstring& arguments);
  SaverProcess(const std::wstring& program, const std::wstring& arguments, const std::wstring& trace_path);
  // Starts the folder's velmo.scr with exactly this command line, tracing to the folder's trace file.
  SaverProcess(const AppFolder& folder, const WholeCommandLine& command_line);
  // A process still running at the end of a test is ended, so the next test starts clean.
  ~SaverProcess();
  SaverProcess(const SaverProcess&) = delete;
  SaverProcess& operator=(const SaverProcess&) = delete;

  bool Ended(int timeout_ms = 0) const;
  DWORD ExitCode() const;
  std::vector<TraceEntry> Trace() const { return ReadTrace(trace_path_); }
  // A top-level window of this process with this title (any, when empty) and class (when given).
  HWND FindWindowOf(const std::wstring& title, const wchar_t* class_name = nullptr) const;
  // Every top-level window of this process that is visible.
  std::vector<HWND> VisibleWindows() const;
  // Processor time used so far, user and kernel, in milliseconds; negative when unknown.
  double ProcessorMilliseconds() const;
  MemorySample Memory() const;
  ULONGLONG StartedAt() const { return started_at_; }
  DWORD ProcessId() const { return process_.dwProcessId; }
  DWORD ThreadId() const { return process_.dwThreadId; }

 private:
  void Start(std::wstring command_line);

  std::wstring program_;
  std::wstring trace_path_;
  PROCESS_INFORMATION process_{};
  ULONGLONG started_at_ = 0;
};

// Another program, started from the command line given (searched for on the path as Windows
// does), and ended when the object goes if it has not ended by itself.
class OtherProgram {
 public:
  explicit OtherProgram(const std::wstring& command_line);
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  // Waits for it to end; its exit code, or STILL_ACTIVE after the time given.
  DWORD Wait(int timeout_ms) const;

 private:
  PROCESS_INFORMATION process_{};
};

// The text of a message box (its static control 0xFFFF), read across processes.
std::wstring MessageBoxText(HWND box);
std::wstring WindowText(HWND window);
// How many top-level windows have exactly this title, whoever owns them.
int CountWindowsTitled(const std::wstring& title);

}  // namespace velmo::e2e
