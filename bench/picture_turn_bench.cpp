// What a picture turn of the saver costs beside decoding the picture alone: the same file decoded
// by the simulated desktop's decoder, and shown by whole saver runs on a 1024 x 768 screen (no
// erase, no still time beyond its one 100 ms slice of virtual time), one picture a turn.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/pictures/picture_decoding.h"
#include "platform/sim/sim_run.h"

#include "counting_trace.h"

namespace {

using velmo::bench::CountingTrace;
using velmo::bench::NoDialog;

constexpr int kTurnsPerRun = 20;

velmo::sim::RgbImage Gradient(int width, int height) {
  velmo::sim::RgbImage image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
      pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
      pixel[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
    }
  }
  return image;
}

// The picture in a fresh application folder, listed as the only entry of the saver's list.
class PictureFolder {
 public:
  PictureFolder(const std::string& name, int width, int height) : name_(name) {
    const std::filesystem::path zzz = drive_c_.Path() / "velmo" / "zzz";
    std::filesystem::create_directories(zzz);
    const velmo::sim::RgbImage image = Gradient(width, height);
    const std::string extension = std::filesystem::path(name).extension().string();
    std::ofstream(zzz / name, std::ios::binary)
        << (extension == ".jpg"   ? velmo::sim::EncodeJpeg(image, 85)
            : extension == ".gif" ? velmo::sim::EncodeGif(image)
                                  : velmo::sim::EncodeBmp24(image));
    velmo::sim::IconvCp932Codec codec;
    std::ofstream(zzz / "Velmo5.ini", std::ios::binary)
        << codec.ToCp932("[Velmo5]\r\n画像処理=99\r\n表示時間=0\r\n[path]\r\n0=C:\\velmo\\zzz\\" + name + "\r\n");
    host_path_ = (zzz / name).string();
  }
  const std::string& HostPath() const { return host_path_; }
  const velmo::sim::TemporaryFolder& DriveC() const { return drive_c_; }

 private:
  velmo::sim::TemporaryFolder drive_c_{"velmo-bench-turn"};
  std::string name_;
  std::string host_path_;
};

void BM_DecodeAlone(benchmark::State& state, const std::string& name, int width, int height) {
  const PictureFolder folder(name, width, height);
  for (auto _ : state) benchmark::DoNotOptimize(velmo::sim::DecodePictureFile(folder.HostPath()));
}

void BM_PictureTurn(benchmark::State& state, const std::string& name, int width, int height) {
  const PictureFolder folder(name, width, height);
  CountingTrace trace;
  NoDialog dialog;
  for (auto _ : state) {
    velmo::sim::SimOptions options;
    options.command_line = "/S";
    // Each turn takes its still wait's one slice of 100 virtual milliseconds.
    options.until_ms = kTurnsPerRun * 100 - 50;
    velmo::sim::SimPlatform platform(options, trace);
    platform.Desktop().Drives().Map('C', folder.DriveC().Path().string());
    velmo::sim::RunProgram(platform, dialog);
  }
  // A turn's time is the runs' time divided by the pictures they showed; printed in seconds.
  state.counters["time_per_turn"] =
      benchmark::Counter(static_cast<double>(trace.pictures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["turns_per_run"] = static_cast<double>(trace.pictures) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(BM_DecodeAlone, jpeg_4000x3000, std::string("big.jpg"), 4000, 3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureTurn, jpeg_4000x3000, std::string("big.jpg"), 4000, 3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAlone, bmp_1920x1080, std::string("hd.bmp"), 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureTurn, bmp_1920x1080, std::string("hd.bmp"), 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAlone, gif_800x600, std::string("small.gif"), 800, 600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureTurn, gif_800x600, std::string("small.gif"), 800, 600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
