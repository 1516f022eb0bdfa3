// Benchmark, run only when named: the line sweep and the surround erase at short step delays,
// each erase's time from its first stroke to the clear that ends it against the sleeps it asked
// for, beside a bare loop of the same sleeps on the same high-resolution timer (velmo-floor),
// run in turn with velmo.scr. On whatever screen the driver runs; ./scripts/measure-wine-speed
// runs it at 1920 x 1080 and 3840 x 2160.
//
//   ./scripts/measure-wine-speed
#include <optional>
#include <string>
#include <vector>

#include "e2e/dialog_driving.h"
#include "e2e/floor_programs.h"
#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

constexpr int kRounds = 3;

struct EraseRun {
  const char* what;
  const char* effect;
  int step_ms;
  // Whole erases a velmo.scr run waits for before its key.
  int erases;
};

struct Erase {
  double elapsed_ms = 0;
  std::vector<int> sleeps;
  double Scheduled() const {
    double sum = 0;
    for (const int milliseconds : sleeps) sum += milliseconds;
    return sum;
  }
};

// Each erase after a picture: from its first stroke (or line width) to its ClearWindow, by the
// trace's own clock, with the sleeps between.
std::vector<Erase> ErasesOf(const std::vector<TraceEntry>& trace) {
  std::vector<Erase> erases;
  std::optional<Erase> current;
  double started_at = -1;
  bool after_picture = false;
  for (const TraceEntry& entry : trace) {
    const std::string& op = entry.Op();
    if (op == "DrawPicture") {
      after_picture = true;
      current.reset();
      continue;
    }
    if (after_picture && !current && (op == "DrawLine" || op == "SetLineWidth")) {
      current.emplace();
      started_at = std::stod(entry.Field("t"));
    }
    if (!current) continue;
    if (op == "Sleep") current->sleeps.push_back(std::stoi(entry.Field("ms")));
    if (op == "ClearWindow") {
      current->elapsed_ms = std::stod(entry.Field("t")) - started_at;
      erases.push_back(*current);
      current.reset();
      after_picture = false;
    }
  }
  return erases;
}

std::vector<Erase> RunVelmo(const Environment& environment, const EraseRun& run) {
  AppFolder folder(environment, "erases_against_a_bare_loop");
  folder.WriteBmp(L"a.bmp", 64, 48, Rgb{0xE0, 0x20, 0x20});
  const std::string step = std::to_string(run.step_ms);
  folder.WriteSettings("[Velmo5]\nマウス=無視\n画像処理=" + std::string(run.effect) + "\n表示時間=0\n[Mode1]\n時間間隔=" +
                       step + "\n停止時間=1000\n[Mode2]\n時間間隔=" + step + "\n[path]\n0=" + folder.InZzz(L"a.bmp") +
                       "\n");
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  WaitForOpsInTraceFile(saver, folder.TracePath(), "ClearWindow", run.erases, 600000);
  PressKey(window);
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after the key");
  std::vector<Erase> erases = ErasesOf(saver.Trace());
  Check(static_cast<int>(erases.size()) >= run.erases,
        Expected("whole erases in the trace", std::to_string(run.erases), std::to_string(erases.size())));
  erases.resize(static_cast<std::size_t>(run.erases));
  for (const Erase& erase : erases) {
    Check(erase.sleeps == erases.front().sleeps, "two erases of one run asked for different sleeps");
  }
  return erases;
}

void MeasureErase(const Environment& environment, const EraseRun& run) {
  std::vector<double> velmo;
  std::vector<double> floor;
  double scheduled = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<Erase> erases = RunVelmo(environment, run);
    scheduled = erases.front().Scheduled();
    for (const Erase& erase : erases) velmo.push_back(erase.elapsed_ms / scheduled);
    for (const double elapsed : FloorSleeps(environment, erases.front().sleeps, run.erases)) {
      floor.push_back(elapsed / scheduled);
    }
  }
  PrintAgainstFloor(std::string(run.what) + ", " + std::to_string(run.step_ms) + " ms a step, times its " +
                        std::to_string(static_cast<long long>(scheduled)) + " ms of sleeps",
                    velmo, floor, 3, "");
}

void ErasesAgainstABareLoop(const Environment& environment) {
  // About ten seconds of erases a run at 1920 x 1080, fifteen for the surround at 20 ms; the
  // surround's laps grow with the screen.
  const int laps_scale = GetSystemMetrics(SM_CYSCREEN) > 1200 ? 2 : 1;
  const EraseRun runs[] = {
      {"line sweep", "1", 10, 6},
      {"line sweep", "1", 20, 6},
      {"line sweep", "1", 100, 4},
      {"surround", "2", 2, 6 / laps_scale},
      {"surround", "2", 10, 3 / laps_scale},
      {"surround", "2", 20, 2 / laps_scale},
  };
  for (const EraseRun& run : runs) MeasureErase(environment, run);
}

const LongRunRegistration kErases("erases_against_a_bare_loop", ErasesAgainstABareLoop);

}  // namespace
}  // namespace velmo::e2e
