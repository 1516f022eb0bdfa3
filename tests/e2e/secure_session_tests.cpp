// A failed saver run on a secured session locks it before its first message box, and the box
// still shows; on the logon screen's desktop a failure shows nothing and the program ends.
// Wine's LockWorkStation does nothing, so its relay log is what tells that, and when, it was
// called.
#include <windows.h>
#include <tlhelp32.h>

#include <memory>
#include <optional>

#include "e2e/dialog_driving.h"
#include "e2e/expected_messages.h"
#include "e2e/failing_saver.h"
#include "e2e/saver_run.h"
#include "e2e/wine_relay.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

constexpr wchar_t kUserDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kPolicyDesktopKey[] = L"Software\\Policies\\Microsoft\\Windows\\Control Panel\\Desktop";
constexpr wchar_t kSecureValue[] = L"ScreenSaverIsSecure";

enum class Starting { kSaver, kSaverWithUnexpectedError };

struct SecuredFailure {
  const char* name;
  std::string settings;
  const wchar_t* listed;  // the one entry of the list; a.bmp and red.avi exist
  Starting starting;
  std::optional<std::wstring> user_value;
  std::optional<std::wstring> policy_value;
  bool locks;
  const char* message;
  bool dialog;
};

void RunSecuredFailure(const Environment& environment, const SecuredFailure& run) {
  Check(!environment.wine_log.empty(), "no --wine-log: the relay log of Wine is where the lock shows");
  AppFolder folder(environment, "a_failed_secured_saver_run_locks_the_session_before_its_first_message");
  folder.WriteBmp(L"a.bmp", 64, 48, Rgb{0xE0, 0x20, 0x20});
  folder.CopyFixture(environment, L"red.avi");
  folder.WriteSettings(run.settings + "[path]\n0=" + (*run.listed == L'\0' ? "" : folder.InZzz(run.listed)) + "\n");

  const ScopedUserString user(kUserDesktopKey, kSecureValue, run.user_value);
  const ScopedUserString policy(kPolicyDesktopKey, kSecureValue, run.policy_value);
  const ScopedUserString relayed(L"Software\\Wine\\Debug", L"RelayInclude",
                                 std::wstring(L"user32.LockWorkStation;user32.MessageBoxW"));
  const long long log_offset = FileSize(environment.wine_log);
  std::unique_ptr<SaverProcess> started;
  {
    const ScopedVariable relay(L"WINEDEBUG", L"+relay");
    started = run.starting == Starting::kSaver
                  ? std::make_unique<SaverProcess>(folder, L"/S")
                  : StartFailingSaver(folder, L"/S", {FailureKind::kUnexpected, "DrawPicture"});
  }
  const SaverProcess& saver = *started;

  const std::wstring text = CloseNextMessage(saver, "the failure's message");
  Check(text == win32::Widen(run.message), Expected("the message", run.message, win32::Narrow(text)));
  if (run.dialog) Click(Control(WaitForDialog(saver), "cmdOK"));
  Check(saver.Ended(kStepTimeoutMs), "the program still runs 30 s after its message");

  std::vector<std::string> calls;
  for (const RelayedCall& call : RelayedCalls(environment.wine_log, log_offset, saver.ThreadId())) {
    calls.push_back(call.function);
  }
  std::string seen;
  for (const std::string& call : calls) seen += (seen.empty() ? "" : ", ") + call;
  const std::vector<std::string> expected =
      run.locks ? std::vector<std::string>{"LockWorkStation", "MessageBoxW"} : std::vector<std::string>{"MessageBoxW"};
  std::string wanted;
  for (const std::string& call : expected) wanted += (wanted.empty() ? "" : ", ") + call;
  Check(calls == expected, Expected("the relayed calls", wanted, seen.empty() ? "none" : seen));
}

void AFailedSecuredSaverRunLocksTheSessionBeforeItsFirstMessage(const Environment& environment) {
  const std::string no_mouse = "[Velmo5]\nマウス=無視\n";
  const char* const no_files = kNoFilesText;
  const char* const start_up_error = kStartUpErrorText;
  const char* const paint_give_up = kPaintGiveUpText;
  using enum Starting;
  const SecuredFailure runs[] = {
      {"giving up on an empty list, the user's value", no_mouse, L"", kSaver, L"1", std::nullopt, true, no_files, true},
      {"start-up's error path", "[Velmo5]\n画像処理=abc\n", L"a.bmp", kSaver, L"1", std::nullopt, true,
       start_up_error, true},
      {"the paint handler's give-up", no_mouse + "拡張子=mov\n", L"missing.avi", kSaver, L"1", std::nullopt, true,
       paint_give_up, false},
      {"an unexpected exception", no_mouse + "画像処理=0\n", L"a.bmp", kSaverWithUnexpectedError, L"1", std::nullopt,
       true, start_up_error, false},
      {"giving up, the policy's value over the user's", no_mouse, L"", kSaver, L"0", L"1", true, no_files, true},
      {"giving up without the secure setting", no_mouse, L"", kSaver, L"0", std::nullopt, false, no_files, true},
  };
  for (const SecuredFailure& run : runs) {
    try {
      RunSecuredFailure(environment, run);
    } catch (const CheckFailed& failure) {
      Fail(std::string(run.name) + ": " + failure.what());
    }
  }
}

int CountProcesses(const wchar_t* name) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, name) == 0) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

void OnTheLogonDesktopAFailureShowsNothingAndEnds(const Environment& environment) {
  AppFolder folder(environment, "on_the_logon_desktop_a_failure_shows_nothing_and_ends");
  folder.WriteSettings("[Velmo5]\nマウス=無視\n[path]\n");
  const int explorers_before = CountProcesses(L"explorer.exe");
  {
    const ScopedVariable trace(L"VELMO_TRACE", folder.TracePath());
    // Wine's explorer starts the program on a desktop of that name and leaves it there.
    const OtherProgram desktop(L"explorer.exe /desktop=Winlogon,1024x768 \"" + folder.Program() + L"\" /S");
    desktop.Wait(kStepTimeoutMs);
  }
  WaitUntil(
      [&] {
        const std::vector<TraceEntry> trace = ReadTrace(folder.TracePath());
        return !trace.empty() && trace.back().Op() == "Exit";
      },
      kStepTimeoutMs, "the program on the Winlogon desktop to end (its trace's Exit)");
  const std::vector<TraceEntry> trace = ReadTrace(folder.TracePath());
  Check(CountOp(trace, "ReadPicture") > 500, "the run did not give up: " + std::to_string(CountOp(trace, "ReadPicture")) +
                                                 " pictures read");
  Check(CountOp(trace, "ShowMessage") == 0, "a message box was shown");
  for (const TraceEntry& entry : trace) {
    Check(!(entry.Op() == "Show" && entry.Field("window") == "frmSet"), "the settings dialog was shown");
  }
  Check(trace.back().Field("code") == "0", Expected("Exit code", "0", trace.back().Field("code")));
  WaitUntil([] { return CountProcesses(L"velmo.scr") == 0; }, kStepTimeoutMs, "velmo.scr to end");
  // The desktop's own explorer goes once its last program has ended; the next test needs the screen.
  WaitUntil([&] { return CountProcesses(L"explorer.exe") <= explorers_before; }, kStepTimeoutMs,
            "the Winlogon desktop to close");
}

const Registration kSecuredFailure("a_failed_secured_saver_run_locks_the_session_before_its_first_message",
                                   AFailedSecuredSaverRunLocksTheSessionBeforeItsFirstMessage);
const Registration kLogonDesktop("on_the_logon_desktop_a_failure_shows_nothing_and_ends",
                                 OnTheLogonDesktopAFailureShowsNothingAndEnds);

}  // namespace
}  // namespace velmo::e2e
