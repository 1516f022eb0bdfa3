// A long saver run on the simulated desktop over a list of 50 files, 10 of them broken or
// missing, checking that the memory in use does not grow: the heap in use after the first 1,000
// pictures is compared with the heap in use after the last one.
//
//   saver-soak [PICTURES [EFFECT]]     (defaults: 100000 pictures, effect 0)
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/sim/picture_encoding.h"
#include "platform/sim/sim_cp932_codec.h"
#include "platform/sim/sim_run.h"
#include "platform/sim/temporary_folder.h"

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Counts the pictures painted and samples the heap at the two points that are compared.
class SamplingTrace : public velmo::TraceSink {
 public:
  explicit SamplingTrace(long long pictures) : pictures_(pictures) {}
  void Write(const std::string& line) override {
    if (line.find("\"op\":\"DrawPicture\"") == std::string::npos) return;
    ++painted;
    if (painted == 1000) heap_after_first_thousand = HeapInUse();
    if (painted == pictures_) heap_at_end = HeapInUse();
  }
  long long painted = 0;
  std::size_t heap_after_first_thousand = 0;
  std::size_t heap_at_end = 0;

 private:
  long long pictures_;
};

class NoDialog : public velmo::SettingsDialogEntry {
 public:
  void OpenSettingsDialog() override { ++opened; }
  int opened = 0;
};

std::string MakeList(const std::filesystem::path& zzz) {
  std::string list = "[path]\r\n";
  for (int i = 0; i < 50; ++i) {
    const std::string name = "file" + std::to_string(i);
    std::string file_name;
    if (i % 5 == 4) {
      // Every fifth file is broken: missing, empty, or text under a picture's name.
      file_name = name + (i % 3 == 0 ? ".jpg" : ".gif");
      if (i % 3 != 2) std::ofstream(zzz / file_name, std::ios::binary) << (i % 3 == 0 ? "" : "not a picture");
    } else {
      velmo::sim::RgbImage image{64 + i, 48 + i, {}};
      image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 3, static_cast<std::uint8_t>(i * 5));
      const int kind = i % 3;
      file_name = name + (kind == 0 ? ".bmp" : kind == 1 ? ".jpg" : ".gif");
      std::ofstream(zzz / file_name, std::ios::binary)
          << (kind == 0 ? velmo::sim::EncodeBmp24(image)
                        : kind == 1 ? velmo::sim::EncodeJpeg(image, 80) : velmo::sim::EncodeGif(image));
    }
    list += std::to_string(i) + "=C:\\velmo\\zzz\\" + file_name + "\r\n";
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  const long long pictures = argc > 1 ? std::stoll(argv[1]) : 100000;
  const std::string effect = argc > 2 ? argv[2] : "0";

  const velmo::sim::TemporaryFolder drive_c_folder("velmo-soak");
  const std::filesystem::path& drive_c = drive_c_folder.Path();
  const std::filesystem::path zzz = drive_c / "velmo" / "zzz";
  std::filesystem::create_directories(zzz);
  velmo::sim::IconvCp932Codec codec;
  std::ofstream(zzz / "Velmo5.ini", std::ios::binary)
      << codec.ToCp932("[Velmo5]\r\n表示時間=0\r\n画像処理=" + effect +
                       "\r\n[Mode1]\r\n時間間隔=0\r\n停止時間=0\r\n[Mode2]\r\n時間間隔=0\r\n" + MakeList(zzz));

  SamplingTrace trace(pictures);
  velmo::sim::SimOptions options;
  options.screen_width = 320;
  options.screen_height = 240;
  options.command_line = "/S";
  velmo::sim::SimPlatform platform(options, trace);
  platform.Desktop().Drives().Map('C', drive_c.string());
  // A key right after the last picture ends the run; each picture takes its still wait of 100 ms
  // and its erase at most another 100 ms of pause, so the run ends in time either way.
  platform.Desktop().script.push_back(
      velmo::sim::ScriptAction{pictures * (effect == "1" ? 200 : 100) - 50, velmo::sim::ScriptVerb::kKey, "", "", 0, 0, 0});

  NoDialog dialog;
  const auto start = std::chrono::steady_clock::now();
  const velmo::sim::RunOutcome outcome = velmo::sim::RunProgram(platform, dialog);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const long long growth =
      static_cast<long long>(trace.heap_at_end) - static_cast<long long>(trace.heap_after_first_thousand);
  std::cout << "effect " << effect << ": " << trace.painted << " pictures painted in " << seconds << " s, "
            << "virtual " << platform.Desktop().Now() / 1000 << " s; heap in use after 1000: "
            << trace.heap_after_first_thousand << " bytes, at the end: " << trace.heap_at_end
            << " bytes, growth " << growth << " bytes; exit " << outcome.exit_code
            << (dialog.opened ? ", gave up" : "") << "\n";
  const bool ok = outcome.exit_code == 0 && dialog.opened == 0 && trace.painted >= pictures && growth <= 0;
  return ok ? 0 : 1;
}
