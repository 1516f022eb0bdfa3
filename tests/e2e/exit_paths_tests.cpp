// Every way velmo.scr ends, as one table: the process ends with code 0, the saver-running flag
// is cleared, the cursor counter stands where that ending leaves it, the trace ends with Exit
// and no window of it is left. Input in the middle of a long wait ends the run at once.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "e2e/dialog_driving.h"
#include "e2e/expected_messages.h"
#include "e2e/failing_saver.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

enum class SaverInput {
  kNoInput,
  kKey,
  kClick,
  kSideButton,
  kMouseMove,
  kAnotherProgram,     // another program takes the focus
  kCloseFromOutside,   // taskkill without /f sends WM_CLOSE
  kSystemCommandsThenKey,  // the system's screen-saver and close commands change nothing; a key ends
};
enum class DialogEnd { kNoDialog, kOk, kCloseBox };

struct ExitPath {
  const char* name;
  const wchar_t* command_line;
  std::string settings;              // without the [path] list
  // The [path] list, files in zzz; a.bmp, red.avi and notes.avi (a text file, which the movie
  // control refuses after tens of milliseconds of trying) exist.
  std::vector<std::wstring> listed;
  SaverInput input;
  const char* input_after;  // the trace op whose first line comes just before the input
  const char* message;      // the one message box of the path, answered with OK
  DialogEnd dialog_end;
  // The cursor counter at the end against before the program's first call: the saver window's
  // creation lowers it and its closing raises it; the messages of the error paths and OK raise
  // it too.
  int cursor_change;
  // A platform operation that fails as the program's own Failure at its first trace line, in a
  // copy of the driver standing in for velmo.scr; none when empty.
  const char* fails_at = "";
  // A key or a click in a wait longer than this: the saver window must be gone within it.
  bool ends_at_once = false;
};

// Below the waits of the rows that check it: a minute of still wait in slices of 100 ms, one
// sleep of a second between two line-sweep passes, which only a sleep that wakes at the input
// cuts short, and the paint handler's 102 tries of a refused first movie (seconds under Wine). Above what a loaded machine adds to Wine's message delivery and window teardown
// (tens of milliseconds when idle).
constexpr long long kPromptEndMs = 500;


std::string PathList(const AppFolder& folder, const std::vector<std::wstring>& listed) {
  std::string text = "[path]\n";
  for (std::size_t i = 0; i < listed.size(); ++i) text += std::to_string(i) + "=" + folder.InZzz(listed[i]) + "\n";
  return text;
}

void MoveTheMouseUntilTheEnd(const SaverProcess& saver) {
  // The saver takes the first move it sees as the mouse's resting place and ends at a move away
  // from it, so the cursor goes back and forth between two far places until the saver ends.
  const POINT places[] = {{200, 150}, {800, 600}};
  int next = 0;
  WaitUntil(
      [&] {
        SetCursorPos(places[next].x, places[next].y);
        next = 1 - next;
        return saver.Ended(200);
      },
      kStepTimeoutMs, "the saver to end after the mouse moved");
}

void SendSystemCommandsThenKey(const SaverProcess& saver, HWND window) {
  PostMessageW(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  const int pictures_before = CountOp(saver.Trace(), "DrawPicture");
  // The pictures go on: two more shown, each 200 ms apart.
  WaitForTraceOp(saver, "DrawPicture", pictures_before + 2, kStepTimeoutMs);
  Check(!saver.Ended(), "the saver ended at the system's commands");
  Check(CountWindowsTitled(L"on") == 1,
        Expected("windows titled \"on\" after SC_SCREENSAVE", "1", std::to_string(CountWindowsTitled(L"on"))));
  PressKey(window);
}

// From the input to the saver window's end, by the driver's clock.
void CheckThatTheWindowGoesAtOnce(HWND window, std::chrono::steady_clock::time_point input_at, bool measure) {
  while (IsWindow(window)) {
    const auto waited = std::chrono::steady_clock::now() - input_at;
    if (waited > std::chrono::milliseconds(kStepTimeoutMs)) break;
    Sleep(1);
  }
  const long long waited_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - input_at).count();
  if (measure) std::printf("measure: saver window gone %lld ms after the input\n", waited_ms);
  Check(waited_ms <= kPromptEndMs, Expected("ms from the input to the saver window's end",
                                            "at most " + std::to_string(kPromptEndMs), std::to_string(waited_ms)));
}

// The other program started, if the input is one; it ends with the path's checks.
std::unique_ptr<OtherProgram> GiveInput(const SaverProcess& saver, SaverInput input, const char* after,
                                        bool ends_at_once, bool measure) {
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, after, 1, kStartTimeoutMs);
  const auto input_at = std::chrono::steady_clock::now();
  switch (input) {
    case SaverInput::kKey:
      PressKey(window);
      break;
    case SaverInput::kClick:
      PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
      PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
      break;
    case SaverInput::kSideButton:
      PostMessageW(window, WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), MAKELPARAM(300, 200));
      PostMessageW(window, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), MAKELPARAM(300, 200));
      break;
    case SaverInput::kMouseMove:
      MoveTheMouseUntilTheEnd(saver);
      break;
    case SaverInput::kAnotherProgram:
      return std::make_unique<OtherProgram>(L"notepad.exe");
    case SaverInput::kCloseFromOutside: {
      const OtherProgram taskkill(L"taskkill.exe /pid " + std::to_wstring(saver.ProcessId()));
      Check(taskkill.Wait(kStepTimeoutMs) == 0, "taskkill /pid did not end with 0");
      break;
    }
    case SaverInput::kSystemCommandsThenKey:
      SendSystemCommandsThenKey(saver, window);
      break;
    case SaverInput::kNoInput:
      break;
  }
  if (ends_at_once) CheckThatTheWindowGoesAtOnce(window, input_at, measure);
  return nullptr;
}

void CheckTheEnd(const SaverProcess& saver, int cursor_change) {
  Check(saver.Ended(kStepTimeoutMs), "the program still runs 30 s after its last step");
  // Every path ends with 0: even the paint failure's immediate end carries no other code.
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
  const std::vector<TraceEntry> trace = saver.Trace();
  Check(!trace.empty() && trace.back().Op() == "Exit",
        Expected("the trace's last op", "Exit", trace.empty() ? "no trace" : trace.back().Op()));
  Check(trace.back().Field("code") == "0", Expected("Exit code", "0", trace.back().Field("code")));

  const TraceEntry* last_flag = nullptr;
  const TraceEntry* first_cursor = nullptr;
  const TraceEntry* last_cursor = nullptr;
  for (const TraceEntry& entry : trace) {
    if (entry.Op() == "SetSaverRunning") last_flag = &entry;
    if (entry.Op() != "SetCursorShown") continue;
    if (first_cursor == nullptr) first_cursor = &entry;
    last_cursor = &entry;
  }
  // The trace stands in for the system's flag: under Wine a process reads
  // SPI_GETSCREENSAVERRUNNING once and keeps that value, so the driver never sees the saver set it.
  if (last_flag != nullptr) {
    Check(last_flag->Field("running") == "false",
          Expected("the last SetSaverRunning", "running false", last_flag->Field("running")));
  }
  if (first_cursor != nullptr) {
    // The counter after the first call, taken back by that call's own step.
    const int before = std::stoi(first_cursor->Field("counter")) + (first_cursor->Field("show") == "true" ? -1 : 1);
    const int after = std::stoi(last_cursor->Field("counter"));
    Check(after == before + cursor_change, Expected("the cursor counter at the end",
                                                    std::to_string(before + cursor_change), std::to_string(after)));
  }

  const HWND left = saver.FindWindowOf(L"");
  Check(left == nullptr, Expected("top-level windows of the program after its end", "none",
                                  "one titled \"" + win32::Narrow(WindowText(left)) + "\""));
  Check(CountWindowsTitled(L"on") == 0,
        Expected("windows titled \"on\" after the end", "0", std::to_string(CountWindowsTitled(L"on"))));
}

void RunPath(const Environment& environment, const ExitPath& path) {
  AppFolder folder(environment, "every_end_gives_the_system_back_its_state");
  folder.WriteBmp(L"a.bmp", 64, 48, Rgb{0xE0, 0x20, 0x20});
  folder.CopyFixture(environment, L"red.avi");
  WriteWholeFile(folder.Zzz() + L"\\notes.avi", "this is no movie\r\n");
  folder.WriteSettings(path.settings + PathList(folder, path.listed));
  std::unique_ptr<SaverProcess> started =
      *path.fails_at == '\0' ? std::make_unique<SaverProcess>(folder, path.command_line)
                              : StartFailingSaver(folder, path.command_line, {FailureKind::kFailure, path.fails_at});
  const SaverProcess& saver = *started;
  std::unique_ptr<OtherProgram> other_program;
  if (path.input != SaverInput::kNoInput) {
    other_program = GiveInput(saver, path.input, path.input_after, path.ends_at_once, environment.measure);
  }
  if (path.message != nullptr) {
    const std::wstring text = CloseNextMessage(saver, "the message box");
    Check(text == win32::Widen(path.message), Expected("the message", path.message, win32::Narrow(text)));
  }
  if (path.dialog_end != DialogEnd::kNoDialog) {
    const HWND dialog = WaitForDialog(saver);
    if (path.dialog_end == DialogEnd::kOk) {
      Click(Control(dialog, "cmdOK"));
    } else {
      PressCloseBox(dialog);
    }
  }
  CheckTheEnd(saver, path.cursor_change);
}

void EveryEndGivesTheSystemBackItsState(const Environment& environment) {
  const std::string no_mouse = "[Velmo5]\nマウス=無視\n";
  const std::string bad_start = no_mouse + "画像処理=1\n[Mode1]\n線の太さ=0\n";
  const char* const no_files = kNoFilesText;
  const char* const start_up_error = kStartUpErrorText;
  const char* const paint_give_up = kPaintGiveUpText;
  const char* const password_refusal =
      "設定は受け付けておりません！\r\n「心にきざんだから。」「木にのぼっちゃうぞ!!」「わんわん♀」";
  using enum SaverInput;
  using enum DialogEnd;
  const ExitPath paths[] = {
      {"/S, a key in a still wait of a minute", L"/S", no_mouse + "画像処理=0\n表示時間=60000\n", {L"a.bmp"}, kKey,
       "DrawPicture", nullptr, kNoDialog, 0, "", true},
      {"/S, a click in a line-sweep step delay of a second", L"/S",
       no_mouse + "画像処理=1\n表示時間=0\n[Mode1]\n時間間隔=1000\n", {L"a.bmp"}, kClick, "DrawLine", nullptr,
       kNoDialog, 0, "", true},
      {"/S, a mouse move in a surround step", L"/S", "[Velmo5]\nマウス=感知\n画像処理=2\n表示時間=0\n[Mode2]\n時間間隔=50\n",
       {L"a.bmp"}, kMouseMove, "DrawLine", nullptr, kNoDialog, 0},
      {"/S, a key during a movie", L"/S", no_mouse + "拡張子=mov\n", {L"red.avi"}, kKey, "MovieRun", nullptr,
       kNoDialog, 0, "", true},
      {"/S, a side button in the still wait", L"/S", no_mouse + "画像処理=0\n表示時間=2000\n", {L"a.bmp"},
       kSideButton, "DrawPicture", nullptr, kNoDialog, 0},
      {"/S, another program taking the focus", L"/S", no_mouse + "画像処理=0\n表示時間=2000\n", {L"a.bmp"},
       kAnotherProgram, "DrawPicture", nullptr, kNoDialog, 0},
      {"/S, a close from outside", L"/S", no_mouse + "画像処理=0\n表示時間=2000\n", {L"a.bmp"}, kCloseFromOutside,
       "DrawPicture", nullptr, kNoDialog, 0},
      {"/S, the system's commands, then a key", L"/S", no_mouse + "画像処理=99\n表示時間=200\n", {L"a.bmp"},
       kSystemCommandsThenKey, "DrawPicture", nullptr, kNoDialog, 0},
      {"/S, giving up, then OK", L"/S", no_mouse, {L"missing.bmp"}, kNoInput, nullptr, no_files, kOk, 2},
      {"/S, giving up, then the close box", L"/S", no_mouse, {L"missing.bmp"}, kNoInput, nullptr, no_files,
       kCloseBox, 1},
      {"/S, the error path before the window, then OK", L"/S", "[Velmo5]\n画像処理=abc\n", {L"a.bmp"}, kNoInput,
       nullptr, start_up_error, kOk, 2},
      {"/S, the error path after the window, then OK", L"/S", bad_start, {L"a.bmp"}, kNoInput, nullptr,
       start_up_error, kOk, 1},
      {"/S, the error path after the window, then the close box", L"/S", bad_start, {L"a.bmp"}, kNoInput, nullptr,
       start_up_error, kCloseBox, 0},
      // The settings dialog then opens while the black window is on screen; it must be in front.
      {"/S, the error path once the window shows, then OK", L"/S", no_mouse, {L"a.bmp"}, kNoInput, nullptr,
       start_up_error, kOk, 1, "WaitEvents"},
      {"/S, the paint-failure exit", L"/S", no_mouse + "拡張子=mov\n", {L"missing.avi"}, kNoInput, nullptr,
       paint_give_up, kNoDialog, 0},
      {"/S, a key during the paint handler's tries of a refused first movie", L"/S", no_mouse + "拡張子=mov\n",
       {L"notes.avi"}, kKey, "MovieFileName", nullptr, kNoDialog, 0, "", true},
      {"/C, OK", L"/C", "", {}, kNoInput, nullptr, nullptr, kOk, 1},
      {"/C, the close box", L"/C", "", {}, kNoInput, nullptr, nullptr, kCloseBox, 0},
      {"no command line, OK", L"", "", {}, kNoInput, nullptr, nullptr, kOk, 1},
      {"/A", L"/A", "", {}, kNoInput, nullptr, password_refusal, kNoDialog, 1},
      {"/P 1234", L"/P 1234", "", {}, kNoInput, nullptr, nullptr, kNoDialog, 0},
  };
  for (const ExitPath& path : paths) {
    try {
      RunPath(environment, path);
    } catch (const CheckFailed& failure) {
      Fail(std::string(path.name) + ": " + failure.what());
    }
  }
}

const Registration kExitPaths("every_end_gives_the_system_back_its_state", EveryEndGivesTheSystemBackItsState);

}  // namespace
}  // namespace velmo::e2e
