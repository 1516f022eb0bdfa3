// An exception that no part of the program expects, thrown in the middle of a saver run (in a
// step of the engine, and inside a window procedure): the black window goes, the system gets its
// state back, "エラー発生！" shows in front, and the program ends with code 1.
#include <windows.h>

#include "e2e/dialog_driving.h"
#include "e2e/failing_saver.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

struct FailingRun {
  const char* name;
  const char* op;  // the traced op at which the exception comes
  std::string settings;
  const wchar_t* listed;
};

void RunFailingAt(const Environment& environment, const FailingRun& run) {
  AppFolder folder(environment, "an_unexpected_exception_ends_the_run_with_a_message");
  folder.WriteBmp(L"a.bmp", 64, 48, Rgb{0xE0, 0x20, 0x20});
  folder.CopyFixture(environment, L"red.avi");
  folder.WriteSettings(run.settings + "[path]\n0=" + folder.InZzz(run.listed) + "\n");
  const std::unique_ptr<SaverProcess> started = StartFailingSaver(folder, L"/S", {FailureKind::kUnexpected, run.op});
  const SaverProcess& saver = *started;

  const std::wstring text = CloseNextMessage(saver, "the message after the exception");
  Check(text == L"エラー発生！", Expected("the message", "エラー発生！", win32::Narrow(text)));
  Check(saver.Ended(kStepTimeoutMs), "the program still runs 30 s after the message");
  Check(saver.ExitCode() == 1, Expected("exit code", "1", std::to_string(saver.ExitCode())));
  const HWND left = saver.FindWindowOf(L"");
  Check(left == nullptr, "a window titled \"" + win32::Narrow(WindowText(left)) + "\" is left");

  // What the program did after the exception, as its trace tells.
  const std::vector<TraceEntry> trace = saver.Trace();
  std::size_t failed_at = 0;
  while (failed_at < trace.size() && trace[failed_at].Op() != run.op) ++failed_at;
  Check(failed_at < trace.size(), std::string("the trace has no ") + run.op);
  std::vector<std::string> after;
  for (std::size_t i = failed_at + 1; i < trace.size(); ++i) after.push_back(trace[i].Op());
  const std::vector<std::string> expected = {"SetSaverRunning", "SetCursorShown", "ShowMessage", "Exit"};
  Check(after == expected, "the trace after " + std::string(run.op) + " is not SetSaverRunning, SetCursorShown, "
                           "ShowMessage, Exit");
  Check(trace[failed_at + 1].Field("running") == "false", "the saver flag is not cleared");
  Check(trace[failed_at + 2].Field("show") == "true" && std::stoi(trace[failed_at + 2].Field("counter")) >= 0,
        "the cursor is not shown: counter " + trace[failed_at + 2].Field("counter"));
  Check(trace.back().Field("code") == "1", Expected("Exit code", "1", trace.back().Field("code")));
}

void AnUnexpectedExceptionEndsTheRunWithAMessage(const Environment& environment) {
  const FailingRun runs[] = {
      {"in the engine's picture step", "DrawPicture", "[Velmo5]\nマウス=無視\n画像処理=0\n表示時間=60000\n", L"a.bmp"},
      {"inside the window procedure, as the movie opens", "MovieRun", "[Velmo5]\nマウス=無視\n拡張子=mov\n", L"red.avi"},
  };
  for (const FailingRun& run : runs) {
    try {
      RunFailingAt(environment, run);
    } catch (const CheckFailed& failure) {
      Fail(std::string(run.name) + ": " + failure.what());
    }
  }
}

const Registration kUnexpectedException("an_unexpected_exception_ends_the_run_with_a_message",
                                        AnUnexpectedExceptionEndsTheRunWithAMessage);

}  // namespace
}  // namespace velmo::e2e
