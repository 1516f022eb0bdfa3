// velmo.scr turns off Windows' own boxes for critical errors and files not found (the empty card
// reader's 「ディスクがありません」) for its whole process before it opens any file, keeping the
// flags its parent gave it. Wine shows no such box, so its relay log is what tells when the
// process's error mode was set.
#include <windows.h>

#include <cstdlib>
#include <optional>

#include "e2e/saver_run.h"
#include "e2e/wine_relay.h"

namespace velmo::e2e {
namespace {

// The driver's error mode for one scope; a program it starts inherits it.
class ScopedErrorMode {
 public:
  explicit ScopedErrorMode(UINT mode) : before_(SetErrorMode(mode)) {}
  ~ScopedErrorMode() { SetErrorMode(before_); }
  ScopedErrorMode(const ScopedErrorMode&) = delete;
  ScopedErrorMode& operator=(const ScopedErrorMode&) = delete;

 private:
  UINT before_;
};

void TheErrorModeIsSetBeforeTheFirstFileIsOpened(const Environment& environment) {
  Check(!environment.wine_log.empty(), "no --wine-log: the relay log of Wine is where the error mode shows");
  AppFolder folder(environment, "the_error_mode_is_set_before_the_first_file_is_opened");
  folder.WriteBmp(L"first.bmp", 100, 100, Rgb{0x20, 0x40, 0xE0});
  folder.WriteSettings(SaverSettings("bjg", "0", 60000, "", {folder.InZzz(L"first.bmp")}));
  // Every opening of a file, the trace's and the picture's included, goes through CreateFileW.
  const ScopedUserString relayed(L"Software\\Wine\\Debug", L"RelayInclude",
                                 std::wstring(L"GetErrorMode;SetErrorMode;CreateFileW"));
  const long long log_offset = FileSize(environment.wine_log);
  std::optional<SaverProcess> started;
  {
    // A flag of the parent's that the program must keep: no Windows Error Reporting box. Windows
    // gives a program its parent's mode; Wine's programs start with none.
    const ScopedErrorMode parents_mode(SEM_NOGPFAULTERRORBOX);
    const ScopedVariable relay(L"WINEDEBUG", L"+relay");
    started.emplace(folder, L"/S");
  }
  SaverProcess& saver = *started;
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "DrawPicture", 1, kStartTimeoutMs);
  PressKey(window);
  Check(saver.Ended(30000), "the saver still runs 30 s after a key");

  // The main thread reads the mode, then sets it with both boxes off, and only then does any
  // thread open a file.
  std::string order;
  std::optional<RelayedCall> read;
  std::optional<RelayedCall> set;
  int opens = 0;
  for (const RelayedCall& call : RelayedCalls(environment.wine_log, log_offset)) {
    if (call.function == "CreateFileW") {
      ++opens;
      if (opens == 1) order += "CreateFileW ";
      continue;
    }
    if (call.thread != saver.ThreadId()) continue;
    if (call.function == "GetErrorMode" && !read) {
      read = call;
      order += "GetErrorMode ";
    }
    if (call.function == "SetErrorMode" && !set) {
      set = call;
      order += "SetErrorMode ";
    }
  }
  Check(order == "GetErrorMode SetErrorMode CreateFileW ",
        Expected("the first calls (the main thread's error mode, any thread's opening)",
                 "GetErrorMode SetErrorMode CreateFileW ", order));
  Check(opens >= 2, Expected("files opened (the trace, the settings, the picture)", "2 or more", std::to_string(opens)));
  // What was there kept, SEM_FAILCRITICALERRORS (0x0001) and SEM_NOOPENFILEERRORBOX (0x8000) added.
  const unsigned long before = std::strtoul(read->result.c_str(), nullptr, 16);
  const unsigned long mode = std::strtoul(set->arguments.c_str(), nullptr, 16);
  Check(mode == (before | 0x8001UL),
        Expected("the mode set after reading " + read->result, "that mode with 0x8001 added", set->arguments));
}

const Registration kErrorMode("the_error_mode_is_set_before_the_first_file_is_opened",
                              TheErrorModeIsSetBeforeTheFirstFileIsOpened);

}  // namespace
}  // namespace velmo::e2e
