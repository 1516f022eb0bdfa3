// Start-up of velmo.scr: a second copy beside a running saver, the password request, the
// preview switch and the program's own path on its command line.
#include <cwctype>

#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

// The only line a run that did nothing traces.
void CheckOnlyExit(const std::vector<TraceEntry>& trace, const std::string& what) {
  std::string ops;
  for (const TraceEntry& entry : trace) ops += entry.Op() + " ";
  Check(ops == "Exit ", Expected(what + ": the trace's ops", "Exit ", ops));
  Check(trace[0].Field("code") == "0", Expected(what + ": Exit code", "0", trace[0].Field("code")));
}

void ASecondStartWhileTheSaverRunsEndsAtOnce(const Environment& environment) {
  AppFolder folder(environment, "a_second_start_while_the_saver_runs_ends_at_once");
  folder.WriteBmp(L"first.bmp", 100, 100, Rgb{0x20, 0x40, 0xE0});
  folder.WriteSettings(SaverSettings("bjg", "0", 60000, "", {folder.InZzz(L"first.bmp")}));
  SaverProcess first(folder, L"/S");
  WaitForSaverWindow(first);

  SaverProcess second(folder.Program(), L"/S", folder.Path() + L"\\second.jsonl");
  Check(second.Ended(kStartTimeoutMs), "the second start still runs");
  Check(second.ExitCode() == 0, Expected("the second start's exit code", "0", std::to_string(second.ExitCode())));
  CheckOnlyExit(second.Trace(), "the second start");
  Check(CountWindowsTitled(L"on") == 1,
        Expected("windows titled \"on\"", "1 (the first saver's)", std::to_string(CountWindowsTitled(L"on"))));
  Check(!first.Ended(), "the first saver ended when the second started");
}

void APasswordRequestIsRefusedWithAMessage(const Environment& environment) {
  AppFolder folder(environment, "a_password_request_is_refused_with_a_message");
  SaverProcess saver(folder, L"/A");
  HWND box = nullptr;
  WaitUntil([&] { return (box = saver.FindWindowOf(L"Velmo", L"#32770")) != nullptr || saver.Ended(); },
            kStartTimeoutMs, "the message box");
  Check(box != nullptr, "the program ended without a message box, exit code " + std::to_string(saver.ExitCode()));
  const std::wstring expected =
      L"設定は受け付けておりません！\r\n「心にきざんだから。」「木にのぼっちゃうぞ!!」「わんわん♀」";
  const std::wstring got = MessageBoxText(box);
  Check(got == expected, Expected("the box's text", win32::Narrow(expected), win32::Narrow(got)));
  Check(!saver.Ended(), "the program ended while its box was open");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  Check(saver.Ended(30000), "the program still runs 30 s after OK");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
  std::string ops;
  for (const TraceEntry& entry : saver.Trace()) ops += entry.Op() + " ";
  Check(ops == "SetSaverRunning SetCursorShown ShowMessage Exit ",
        Expected("the trace's ops", "SetSaverRunning SetCursorShown ShowMessage Exit ", ops));
}

void ThePreviewSwitchShowsNothingAndEnds(const Environment& environment) {
  AppFolder folder(environment, "the_preview_switch_shows_nothing_and_ends");
  folder.WriteBmp(L"first.bmp", 100, 100, Rgb{0x20, 0x40, 0xE0});
  folder.WriteSettings(SaverSettings("bjg", "0", 60000, "", {folder.InZzz(L"first.bmp")}));
  SaverProcess saver(folder, L"/P 1234");
  std::size_t windows_seen = 0;
  WaitUntil(
      [&] {
        windows_seen += saver.VisibleWindows().size();
        return saver.Ended();
      },
      kStartTimeoutMs, "the program to end");
  Check(windows_seen == 0, Expected("visible windows of the program", "0", std::to_string(windows_seen)));
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
  CheckOnlyExit(saver.Trace(), "/P 1234");
}

std::wstring ShortPathOf(const std::wstring& path) {
  wchar_t short_path[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(path.c_str(), short_path, MAX_PATH);
  Check(length > 0 && length < MAX_PATH, "no short form of " + win32::Narrow(path));
  return std::wstring(short_path, length);
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

void AnUnquotedProgramPathWithBlanksIsSkippedWhole(const Environment& environment) {
  // The folder's name has blanks, as "Program Files" has.
  AppFolder folder(environment, "an unquoted program path with blanks");
  folder.WriteBmp(L"first.bmp", 100, 100, Rgb{0x20, 0x40, 0xE0});
  folder.WriteSettings(SaverSettings("bjg", "0", 500, "", {folder.InZzz(L"first.bmp")}));
  const std::wstring short_path = ShortPathOf(folder.Program());
  Check(short_path.find(L' ') == std::wstring::npos, "the short form " + win32::Narrow(short_path) + " has a blank");
  struct Case {
    const char* what;
    WholeCommandLine command_line;
  };
  const Case cases[] = {
      {"the long path", {folder.Program() + L" /S", L""}},
      {"the long path in capitals, with blanks and a tab before the switch", {Upper(folder.Program()) + L"  \t/s", L""}},
      {"the short path in small letters", {Lower(short_path) + L" /s", L""}},
      // Windows then names the program by its short path, which Wine lengthens.
      {"the long path, loaded by the short one", {folder.Program() + L" /S", short_path}},
  };
  for (const Case& c : cases) {
    SaverProcess saver(folder, c.command_line);
    HWND window = nullptr;
    WaitUntil([&] { return (window = saver.FindWindowOf(L"on")) != nullptr || saver.Ended(); }, kStartTimeoutMs,
              std::string("the saver window, started by ") + c.what);
    Check(window != nullptr, std::string("started by ") + c.what + ", the program ended without a saver window");
    WaitForTraceOp(saver, "DrawPicture", 1, kStartTimeoutMs);
    PressKey(window);
    Check(saver.Ended(kStartTimeoutMs), std::string("started by ") + c.what + ", the saver still runs after a key");
    Check(saver.ExitCode() == 0, Expected(std::string("started by ") + c.what + ", exit code", "0",
                                          std::to_string(saver.ExitCode())));
  }
}

const Registration kSecondStart("a_second_start_while_the_saver_runs_ends_at_once", ASecondStartWhileTheSaverRunsEndsAtOnce);
const Registration kPassword("a_password_request_is_refused_with_a_message", APasswordRequestIsRefusedWithAMessage);
const Registration kPreview("the_preview_switch_shows_nothing_and_ends", ThePreviewSwitchShowsNothingAndEnds);
const Registration kUnquoted("an_unquoted_program_path_with_blanks_is_skipped_whole",
                             AnUnquotedProgramPathWithBlanksIsSkippedWhole);

}  // namespace
}  // namespace velmo::e2e
