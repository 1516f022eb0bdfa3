// The trace file of velmo.scr.
#include "platform/win32/trace_file_sink.h"

#include <vector>

#include "platform/win32/system/error.h"

namespace velmo::win32 {

TraceFileSink::TraceFileSink(const std::wstring& path)
    : file_(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (!file_) ThrowLastError("opening the trace file");
}

void TraceFileSink::Write(const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  // A trace is a diagnostic: a full disk must not stop the saver, so a failed write is dropped.
  WriteFile(file_.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::unique_ptr<TraceSink> TraceSinkFromEnvironment() {
  const DWORD needed = GetEnvironmentVariableW(L"VELMO_TRACE", nullptr, 0);
  if (needed == 0) return std::make_unique<NoTraceSink>();
  std::vector<wchar_t> path(needed);
  const DWORD length = GetEnvironmentVariableW(L"VELMO_TRACE", path.data(), needed);
  if (length == 0 || length >= needed) return std::make_unique<NoTraceSink>();
  return std::make_unique<TraceFileSink>(std::wstring(path.data(), length));
}

}  // namespace velmo::win32
