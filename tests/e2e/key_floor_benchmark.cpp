// Benchmark, run only when named: from a key to the saver window off the screen and to the
// window destroyed, during a still wait, each erase, a long decode and a movie, beside the same
// key to a bare topmost window (velmo-floor window) that destroys itself at it, run in turn with
// velmo.scr.
//
//   ./scripts/measure-wine-speed
#include <functional>
#include <string>
#include <vector>

#include "e2e/dialog_driving.h"
#include "e2e/floor_programs.h"
#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

// An odd number, so each median is a time really measured: the third smallest of five.
constexpr int kRounds = 5;

// One moment at which the key arrives. The layout is written before the saver starts, then the run
// waits for the op and the delay, so the two together decide what the saver is doing when the key
// comes.
struct KeyScenario {
  const char* what;
  // Writes the folder's pictures or movies and settings.
  std::function<void(const Environment&, const AppFolder&)> lay_out;
  // The key comes this long after the trace's first line of the op.
  const char* after_op;
  // Counted from when the benchmark sees the op, not from when it was traced. The trace is looked
  // at every 100 ms, so a delay of 300 puts the key roughly 300 to 400 ms after the line.
  int delay_ms;
};

// Both times count from the key; -1 means not seen yet.
struct WindowGone {
  double off_screen_ms = -1;
  double destroyed_ms = -1;
};

// Looked at as often as the system answers: the figures are a few milliseconds.
WindowGone FromKeyToWindowGone(HWND window) {
  WindowGone gone;
  // Read before the key is sent, so the cost of sending it is in the figures of both programs
  // alike.
  const double pressed = NowMilliseconds();
  PressKey(window);
  while (NowMilliseconds() - pressed < kStepTimeoutMs) {
    const bool exists = IsWindow(window) != FALSE;
    const double now = NowMilliseconds() - pressed;
    // A destroyed window counts as off the screen too. Hidden at 3 ms and destroyed at 8 gives 3
    // and 8; a window destroyed before it was ever seen hidden gives the same time twice, instead
    // of leaving the first at -1.
    if (gone.off_screen_ms < 0 && (!exists || !IsWindowVisible(window))) gone.off_screen_ms = now;
    if (!exists) {
      gone.destroyed_ms = now;
      break;
    }
    // Only a hint to the processor. A Sleep here would give up the time slice and blur differences
    // of a few milliseconds.
    YieldProcessor();
  }
  Check(gone.destroyed_ms >= 0, "the window still exists 30 s after the key");
  return gone;
}

// The folder is declared before the saver, so it outlives the process that uses its files. The
// window is found before the key is due, which keeps that search out of the measured time.
WindowGone RunVelmo(const Environment& environment, const KeyScenario& scenario) {
  AppFolder folder(environment, "key_to_window_gone");
  scenario.lay_out(environment, folder);
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  WaitForOpsInTraceFile(saver, folder.TracePath(), scenario.after_op, 1, kStartTimeoutMs);
  Sleep(static_cast<DWORD>(scenario.delay_ms));
  const WindowGone gone = FromKeyToWindowGone(window);
  // The process may outlive its window; waiting for its end keeps it from running on into the
  // floor's turn.
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after its window went");
  return gone;
}

WindowGone RunFloor(const Environment& environment) {
  const SaverProcess floor(FloorProgram(), L"window", environment.work + L"\\floor-trace.jsonl");
  HWND window = nullptr;
  // The condition stores the handle as it looks, so the window found last is the one used after
  // the wait. The null test must come before the visibility test.
  WaitUntil([&] { return (window = floor.FindWindowOf(L"floor")) != nullptr && IsWindowVisible(window); },
            kStartTimeoutMs, "the floor's window");
  // Lets the window's start settle, so the key meets an idle window.
  Sleep(500);
  const WindowGone gone = FromKeyToWindowGone(window);
  Check(floor.Ended(kStepTimeoutMs), "the floor still runs 30 s after its window went");
  return gone;
}

// The step time goes into both mode sections, so one helper serves either effect. With a still
// time of 60000 the picture stays up long past the key; with 0 no still wait is asked for.
void PictureWith(const AppFolder& folder, const std::string& effect, int still_ms, const std::string& steps) {
  folder.WriteBmp(L"a.bmp", 64, 48, Rgb{0xE0, 0x20, 0x20});
  folder.WriteSettings("[Velmo5]\nマウス=無視\n画像処理=" + effect + "\n表示時間=" + std::to_string(still_ms) +
                       "\n[Mode1]\n時間間隔=" + steps + "\n停止時間=1000\n[Mode2]\n時間間隔=" + steps + "\n[path]\n0=" +
                       folder.InZzz(L"a.bmp") + "\n");
}

void KeyToWindowGoneAgainstABareWindow(const Environment& environment) {
  const KeyScenario scenarios[] = {
      {"a still wait", [](const Environment&, const AppFolder& folder) { PictureWith(folder, "0", 60000, "20"); },
       "DrawPicture", 500},
      {"the line sweep at 20 ms a step",
       [](const Environment&, const AppFolder& folder) { PictureWith(folder, "1", 0, "20"); }, "DrawLine", 300},
      {"the surround at 2 ms a side",
       [](const Environment&, const AppFolder& folder) { PictureWith(folder, "2", 0, "2"); }, "SetLineWidth", 300},
      {"an 8000x6000 decode",
       [](const Environment& environment, const AppFolder& folder) {
         // This measures a decode only while the decode outlasts the 200 ms after DropPicture plus
         // the delay in seeing that line.
         folder.CopyFixture(environment, L"huge.jpg");
         folder.WriteSettings(SaverSettings("bjg", "0", 0, "", {folder.InZzz(L"huge.jpg")}));
       },
       "DropPicture", 200},
      {"a movie",
       [](const Environment& environment, const AppFolder& folder) {
         folder.CopyFixture(environment, L"red.avi");
         folder.WriteSettings(SaverSettings("mov", "0", 0, "", {folder.InZzz(L"red.avi")}));
       },
       "MovieRun", 500},
  };
  for (const KeyScenario& scenario : scenarios) {
    std::vector<double> off_screen;
    std::vector<double> destroyed;
    std::vector<double> floor_off_screen;
    std::vector<double> floor_destroyed;
    // The two programs take turns, so a machine that slows down during the benchmark weighs on
    // both lists alike. The floor is measured afresh for each scenario rather than once for all.
    for (int round = 0; round < kRounds; ++round) {
      const WindowGone velmo = RunVelmo(environment, scenario);
      off_screen.push_back(velmo.off_screen_ms);
      destroyed.push_back(velmo.destroyed_ms);
      const WindowGone floor = RunFloor(environment);
      floor_off_screen.push_back(floor.off_screen_ms);
      floor_destroyed.push_back(floor.destroyed_ms);
    }
    PrintAgainstFloor(std::string("key during ") + scenario.what + " to the window off the screen", off_screen,
                      floor_off_screen, 2, " ms");
    PrintAgainstFloor(std::string("key during ") + scenario.what + " to the window destroyed", destroyed,
                      floor_destroyed, 2, " ms");
  }
}

const LongRunRegistration kKeys("key_to_window_gone_against_a_bare_window", KeyToWindowGoneAgainstABareWindow);

}  // namespace
}  // namespace velmo::e2e
