// Benchmark, run only when named: how long the surround erase of a 1024 x 768 screen takes at a
// speed of 10 ms against the time its sleeps ask for. On Windows the default 15.6 ms timer tick
// would stretch every 10 ms sleep; the saver waits on a high-resolution timer, or holds the 1 ms
// tick around such short sleeps where Windows has no such timer.
//
//   ./scripts/e2e-wine --measure surround_erase_against_its_schedule
#include <cstdio>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

constexpr int kRuns = 5;

struct EraseTiming {
  long long elapsed_ms = 0;
  long long scheduled_ms = 0;
  int sides = 0;
};

// From the first side of the first erase to the clear that ends it, by the trace's own clock.
EraseTiming FirstErase(const std::vector<TraceEntry>& trace) {
  EraseTiming timing;
  long long started_at = -1;
  bool drawn = false;
  for (const TraceEntry& entry : trace) {
    if (entry.Op() == "DrawPicture") drawn = true;
    if (!drawn) continue;
    if (entry.Op() == "SetLineWidth" && started_at < 0) started_at = std::stoll(entry.Field("t"));
    if (started_at < 0) continue;
    if (entry.Op() == "Sleep") {
      timing.scheduled_ms += std::stoll(entry.Field("ms"));
      ++timing.sides;
    }
    if (entry.Op() == "ClearWindow") {
      timing.elapsed_ms = std::stoll(entry.Field("t")) - started_at;
      return timing;
    }
  }
  Fail("the trace holds no whole surround erase after the first picture");
}

void SurroundEraseAgainstItsSchedule(const Environment& environment) {
  for (int run = 1; run <= kRuns; ++run) {
    AppFolder folder(environment, "surround_erase_against_its_schedule");
    folder.WriteBmp(L"a.bmp", 64, 48, Rgb{0xE0, 0x20, 0x20});
    folder.WriteSettings("[Velmo5]\nマウス=無視\n画像処理=2\n表示時間=0\n[Mode2]\n時間間隔=10\n[path]\n0=" +
                         folder.InZzz(L"a.bmp") + "\n");
    SaverProcess saver(folder, L"/S");
    const HWND window = WaitForSaverWindow(saver);
    WaitForTraceOp(saver, "DrawPicture", 2, kStepTimeoutMs);
    PressKey(window);
    Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after the key");
    const EraseTiming timing = FirstErase(saver.Trace());
    // 768 / 2 / 6 = 64 laps of 4 sides, each followed by a sleep of 10 ms.
    Check(timing.sides == 256, Expected("sides of the erase", "256", std::to_string(timing.sides)));
    std::printf("measure: surround erase run %d: %lld ms against %lld ms of sleeps, ratio %.3f\n", run,
                timing.elapsed_ms, timing.scheduled_ms,
                static_cast<double>(timing.elapsed_ms) / static_cast<double>(timing.scheduled_ms));
  }
}

const LongRunRegistration kSurroundTiming("surround_erase_against_its_schedule", SurroundEraseAgainstItsSchedule);

}  // namespace
}  // namespace velmo::e2e
