// The erase effects' whole runs on a 3840 x 2160 simulated screen: whole saver runs of a tiny
// picture with every wait of the effects at 0, so that a turn is the picture, its erase and the
// clear. The turn without an erase (effect 99) is the baseline to subtract.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/sim_run.h"

#include "counting_trace.h"

namespace {

using velmo::bench::CountingTrace;
using velmo::bench::NoDialog;

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr long long kRunMs = 1000;

void BM_EraseTurn(benchmark::State& state, const std::string& effect) {
  const velmo::sim::TemporaryFolder drive_c("velmo-bench-erase");
  const std::filesystem::path zzz = drive_c.Path() / "velmo" / "zzz";
  std::filesystem::create_directories(zzz);
  velmo::sim::RgbImage picture{8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 200)};
  std::ofstream(zzz / "tiny.bmp", std::ios::binary) << velmo::sim::EncodeBmp24(picture);
  velmo::sim::IconvCp932Codec codec;
  std::ofstream(zzz / "Velmo5.ini", std::ios::binary) << codec.ToCp932(
      "[Velmo5]\r\n画像処理=" + effect +
      "\r\n表示時間=0\r\n[Mode1]\r\n時間間隔=0\r\n停止時間=0\r\n[Mode2]\r\n時間間隔=0\r\n"
      "[path]\r\n0=C:\\velmo\\zzz\\tiny.bmp\r\n");

  CountingTrace trace;
  NoDialog dialog;
  for (auto _ : state) {
    velmo::sim::SimOptions options;
    options.command_line = "/S";
    options.screen_width = kWidth;
    options.screen_height = kHeight;
    options.until_ms = kRunMs;
    velmo::sim::SimPlatform platform(options, trace);
    platform.Desktop().Drives().Map('C', drive_c.Path().string());
    velmo::sim::RunProgram(platform, dialog);
  }
  // A turn's time is the runs' time divided by the pictures they showed; printed in seconds.
  state.counters["time_per_turn"] =
      benchmark::Counter(static_cast<double>(trace.pictures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["strokes_per_turn"] = trace.pictures ? static_cast<double>(trace.strokes) / trace.pictures : 0;
}

BENCHMARK_CAPTURE(BM_EraseTurn, no_erase, std::string("99"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EraseTurn, line_sweep, std::string("1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EraseTurn, surround, std::string("2"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
