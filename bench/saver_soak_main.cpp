// A long saver run on the simulated desktop, by its virtual clock, over a list of 50 files, 10 of
// them broken or missing, with the timings of a fresh installation. It checks that the memory in
// use does not grow: the memory in use when the first picture after the first hour is shown is
// compared with the memory in use the last time that same picture is shown, so that both samples
// hold the same decoded picture.
//
//   saver-soak [HOURS [EFFECT]]     (defaults: 24 hours of virtual time, effect 0)
//
// The memory in use is AddressSanitizer's count of the bytes allocated and not freed, exact to the
// byte; the C library's own figures count the chunks it keeps cached as in use, and move without
// a leak. So this program is built only with AddressSanitizer (scripts/soak does that).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/sim_run.h"

#if !defined(__SANITIZE_ADDRESS__)
#error "saver-soak measures memory with AddressSanitizer's allocator; build it with -fsanitize=address"
#endif

// Declared here because GCC does not ship the sanitizer header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

constexpr long long kHourMs = 60LL * 60 * 1000;

std::size_t MemoryInUse() { return __sanitizer_get_current_allocated_bytes(); }

// The text of a field of a trace line, up to the next comma or brace.
std::string FieldOf(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const std::size_t start = line.find(key);
  if (start == std::string::npos) return "";
  const std::size_t from = start + key.size();
  return line.substr(from, line.find_first_of(",}", from) - from);
}

// Follows the pictures shown and asks for the memory to be sampled after each showing of the
// first picture shown after the first hour.
class PictureFollowingTrace : public velmo::TraceSink {
 public:
  void Write(const std::string& line) override {
    const std::string op = FieldOf(line, "op");
    if (op == "\"ReadPicture\"") {
      last_read_ = FieldOf(line, "ok") == "true" ? FieldOf(line, "path") : "";
      return;
    }
    if (op != "\"DrawPicture\"" || last_read_.empty()) return;
    ++painted;
    const long long now = std::stoll(FieldOf(line, "t"));
    if (sampled_picture.empty() && now >= kHourMs) sampled_picture = last_read_;
    if (!sampled_picture.empty() && last_read_ == sampled_picture) sample_due_at_ms = now;
  }

  long long painted = 0;
  std::string sampled_picture;
  // The showing whose memory the next wait samples, or -1.
  long long sample_due_at_ms = -1;

 private:
  std::string last_read_;
};

// Samples the memory at the start of the wait that follows a showing of the sampled picture:
// the picture is still held then, and no trace line is being built, whose length would grow
// with the clock's digits.
class SamplingEventPump : public velmo::EventPump {
 public:
  SamplingEventPump(velmo::EventPump& inner, PictureFollowingTrace& trace) : inner_(inner), trace_(trace) {}
  void PumpEvents() override {
    Sample();
    inner_.PumpEvents();
  }
  void Sleep(int milliseconds, const bool& quit_flag) override {
    Sample();
    inner_.Sleep(milliseconds, quit_flag);
  }
  void WaitEvents(int milliseconds) override {
    Sample();
    inner_.WaitEvents(milliseconds);
  }

  long long first_sample_ms = -1;
  long long last_sample_ms = -1;
  std::size_t memory_after_first_hour = 0;
  std::size_t memory_at_end = 0;

 private:
  void Sample() {
    if (trace_.sample_due_at_ms < 0) return;
    const std::size_t memory = MemoryInUse();
    if (first_sample_ms < 0) {
      first_sample_ms = trace_.sample_due_at_ms;
      memory_after_first_hour = memory;
    }
    last_sample_ms = trace_.sample_due_at_ms;
    memory_at_end = memory;
    trace_.sample_due_at_ms = -1;
  }

  velmo::EventPump& inner_;
  PictureFollowingTrace& trace_;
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
  const long long hours = argc > 1 ? std::stoll(argv[1]) : 24;
  const std::string effect = argc > 2 ? argv[2] : "0";
  if (hours < 2) {
    std::cerr << "saver-soak: at least 2 hours, so that there is a run after the first hour to compare\n";
    return 2;
  }

  const velmo::sim::TemporaryFolder drive_c_folder("velmo-soak");
  const std::filesystem::path& drive_c = drive_c_folder.Path();
  const std::filesystem::path zzz = drive_c / "velmo" / "zzz";
  std::filesystem::create_directories(zzz);
  velmo::sim::IconvCp932Codec codec;
  // Only the effect is set; every timing is its default, as after installation.
  std::ofstream(zzz / "Velmo5.ini", std::ios::binary)
      << codec.ToCp932("[Velmo5]\r\n画像処理=" + effect + "\r\n" + MakeList(zzz));

  PictureFollowingTrace trace;
  velmo::sim::SimOptions options;
  options.command_line = "/S";
  velmo::sim::SimPlatform platform(options, trace);
  platform.Desktop().Drives().Map('C', drive_c.string());
  const long long end_ms = hours * kHourMs;
  platform.Desktop().script.push_back(
      velmo::sim::ScriptAction{end_ms, velmo::sim::ScriptVerb::kKey, "", "", 0, 0, 0});

  // The platform as the program sees it, with the sampling wrapped around its waits.
  velmo::PlatformServices& sim = platform.Services();
  SamplingEventPump events(sim.events, trace);
  velmo::PlatformServices services{sim.environment, sim.system,       events,   sim.settings,
                                   sim.saver_window, sim.display, sim.movie};
  NoDialog dialog;
  const auto start = std::chrono::steady_clock::now();
  const int exit_code = velmo::sim::RunProgram(platform, services, dialog).exit_code;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const long long growth =
      static_cast<long long>(events.memory_at_end) - static_cast<long long>(events.memory_after_first_hour);
  const long long virtual_end_ms = platform.Desktop().Now();
  std::cout << "effect " << effect << ": " << virtual_end_ms / 1000 << " s of virtual time in " << seconds
            << " s, " << trace.painted << " pictures shown; memory in use when "
            << trace.sampled_picture << " was shown at " << events.first_sample_ms / 1000
            << " s: " << events.memory_after_first_hour << " bytes, at its last showing at "
            << events.last_sample_ms / 1000 << " s: " << events.memory_at_end << " bytes, growth " << growth
            << " bytes; exit " << exit_code << (dialog.opened ? ", gave up" : "") << "\n";
  // The last sample must come from the last hour, or the comparison says little about the end.
  const bool sampled_late = events.last_sample_ms >= end_ms - kHourMs;
  const bool ok = exit_code == 0 && dialog.opened == 0 && virtual_end_ms >= end_ms &&
                  sampled_late && growth <= 0;
  return ok ? 0 : 1;
}
