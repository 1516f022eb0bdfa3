// The saver whose trace throws at one op.
#include "e2e/failing_saver.h"

#include <windows.h>

#include <new>
#include <vector>

#include "core/failure.h"
#include "e2e/e2e_case.h"
#include "platform/win32/run.h"
#include "platform/win32/system/startup_environment.h"
#include "platform/win32/system/wide_text.h"
#include "platform/win32/trace_file_sink.h"

namespace velmo::e2e {
namespace {

// Writes every line to the trace file, and throws once, after writing the first line of the op.
class FailingTraceSink : public TraceSink {
 public:
  explicit FailingTraceSink(const FailAt& fail_at)
      : inner_(win32::TraceSinkFromEnvironment()), kind_(fail_at.kind), marker_("\"op\":\"" + fail_at.op + "\"") {}
  void Write(const std::string& line) override {
    inner_->Write(line);
    if (thrown_ || line.find(marker_) == std::string::npos) return;
    thrown_ = true;
    if (kind_ == FailureKind::kFailure) throw Failure("the test's failure at " + marker_);
    throw std::bad_alloc();
  }

 private:
  std::unique_ptr<TraceSink> inner_;
  FailureKind kind_;
  std::string marker_;
  bool thrown_ = false;
};

}  // namespace

std::unique_ptr<SaverProcess> StartFailingSaver(const AppFolder& folder, const std::wstring& arguments,
                                                const FailAt& fail_at) {
  const std::wstring program = folder.Path() + L"\\velmo-e2e.exe";
  Check(CopyFileW(win32::ModulePath().c_str(), program.c_str(), FALSE) != 0, "cannot copy the driver into the folder");
  const std::string value = (fail_at.kind == FailureKind::kFailure ? "failure " : "unexpected ") + fail_at.op;
  SetEnvironmentVariableW(kFailAtOpVariable, win32::Widen(value).c_str());
  auto saver = std::make_unique<SaverProcess>(program, arguments, folder.TracePath());
  SetEnvironmentVariableW(kFailAtOpVariable, nullptr);
  return saver;
}

std::optional<FailAt> FailAtFromEnvironment() {
  const DWORD needed = GetEnvironmentVariableW(kFailAtOpVariable, nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::vector<wchar_t> value(needed);
  const DWORD length = GetEnvironmentVariableW(kFailAtOpVariable, value.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  const std::string text = win32::Narrow(std::wstring(value.data(), length));
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  const std::string kind = text.substr(0, blank);
  if (kind != "failure" && kind != "unexpected") return std::nullopt;
  return FailAt{kind == "failure" ? FailureKind::kFailure : FailureKind::kUnexpected, text.substr(blank + 1)};
}

int RunAsFailingSaver(const FailAt& fail_at) {
  FailingTraceSink sink(fail_at);
  win32::Win32Platform platform(sink);
  return win32::RunProgram(platform);
}

}  // namespace velmo::e2e
