// The saver whose trace throws std::bad_alloc at one op.
#include "e2e/failing_saver.h"

#include <windows.h>

#include <new>
#include <vector>

#include "platform/win32/trace_file_sink.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_run.h"

namespace velmo::e2e {
namespace {

// Writes every line to the trace file, and throws once, after writing the first line of the op.
class FailingTraceSink : public TraceSink {
 public:
  explicit FailingTraceSink(const std::string& op)
      : inner_(win32::TraceSinkFromEnvironment()), marker_("\"op\":\"" + op + "\"") {}
  void Write(const std::string& line) override {
    inner_->Write(line);
    if (!thrown_ && line.find(marker_) != std::string::npos) {
      thrown_ = true;
      throw std::bad_alloc();
    }
  }

 private:
  std::unique_ptr<TraceSink> inner_;
  std::string marker_;
  bool thrown_ = false;
};

}  // namespace

std::optional<std::string> FailAtOpFromEnvironment() {
  const DWORD needed = GetEnvironmentVariableW(kFailAtOpVariable, nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::vector<wchar_t> op(needed);
  const DWORD length = GetEnvironmentVariableW(kFailAtOpVariable, op.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  return win32::Narrow(std::wstring(op.data(), length));
}

int RunAsFailingSaver(const std::string& op) {
  FailingTraceSink sink(op);
  win32::Win32Platform platform(sink);
  return win32::RunProgram(platform);
}

}  // namespace velmo::e2e
