// A picture turn of the saver on a 1920 x 1080 screen for photos far larger than the screen,
// against the same turn of a screen-sized file of the same kind: whole saver runs of one picture
// listed, no erase, no still time beyond its one 100 ms slice of virtual time.
//
// The pictures come from the folder VELMO_LARGE_PICTURES names (scripts/measure-large-pictures
// makes them); each file of it found there is one benchmark.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/sim/files/sim_cp932_codec.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/sim_run.h"

#include "counting_trace.h"

namespace {

using velmo::bench::CountingTrace;
using velmo::bench::NoDialog;

constexpr int kTurnsPerRun = 5;

const char* const kPictures[] = {
    "large.jpg", "large-progressive.jpg", "small.jpg", "small-progressive.jpg",
    "large.bmp", "small.bmp",             "large.gif", "small.gif",
};

// A fresh drive C whose application folder lists the one picture, linked, not copied.
class ListedPicture {
 public:
  explicit ListedPicture(const std::filesystem::path& picture) {
    const std::filesystem::path zzz = drive_c_.Path() / "velmo" / "zzz";
    std::filesystem::create_directories(zzz);
    const std::string name = picture.filename().string();
    std::filesystem::create_symlink(std::filesystem::absolute(picture), zzz / name);
    velmo::sim::IconvCp932Codec codec;
    std::ofstream(zzz / "Velmo5.ini", std::ios::binary)
        << codec.ToCp932("[Velmo5]\r\n画像処理=99\r\n表示時間=0\r\n[path]\r\n0=C:\\velmo\\zzz\\" + name + "\r\n");
  }
  const std::filesystem::path& DriveC() const { return drive_c_.Path(); }

 private:
  velmo::sim::TemporaryFolder drive_c_{"velmo-bench-large"};
};

void BM_PictureTurn1920x1080(benchmark::State& state, const std::filesystem::path& picture) {
  const ListedPicture listed(picture);
  CountingTrace trace;
  NoDialog dialog;
  for (auto _ : state) {
    velmo::sim::SimOptions options;
    options.command_line = "/S";
    options.screen_width = 1920;
    options.screen_height = 1080;
    // Each turn takes its still wait's one slice of 100 virtual milliseconds.
    options.until_ms = kTurnsPerRun * 100 - 50;
    velmo::sim::SimPlatform platform(options, trace);
    platform.Desktop().Drives().Map('C', listed.DriveC().string());
    velmo::sim::RunProgram(platform, dialog);
  }
  state.counters["time_per_turn"] =
      benchmark::Counter(static_cast<double>(trace.pictures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = std::getenv("VELMO_LARGE_PICTURES");
  if (folder == nullptr) {
    std::cerr << "large_picture_turn_bench: set VELMO_LARGE_PICTURES to the folder of the pictures\n";
    return 2;
  }
  for (const char* name : kPictures) {
    const std::filesystem::path picture = std::filesystem::path(folder) / name;
    if (!std::filesystem::exists(picture)) continue;
    benchmark::RegisterBenchmark(("BM_PictureTurn1920x1080/" + std::string(name)).c_str(), BM_PictureTurn1920x1080,
                                 picture)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
