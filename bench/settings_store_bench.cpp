// The settings store on a real file with a 10,000-entry "path" list: writing the list as one
// group, and reading it back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/sim/files/drive_map.h"
#include "platform/sim/files/host_file_access.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "platform/sim/files/temporary_folder.h"
#include "settings/settings_store.h"

namespace {

constexpr int kEntries = 10000;
constexpr const char* kSettingsPath = "C:\\zzz\\Velmo5.ini";

std::string EntryPath(int index) {
  return "C:\\velmo\\画像\\写真" + std::to_string(index) + ".jpg";
}

// A fresh host folder mapped as drive C, with the folder "zzz"; removed at the end.
class BenchFolder {
 public:
  BenchFolder() {
    std::filesystem::create_directory(root_.Path() / "zzz");
    drives_.Map('C', root_.Path().string());
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::filesystem::path SettingsFile() const { return root_.Path() / "zzz" / "Velmo5.ini"; }
  velmo::sim::HostFileAccess& Files() { return files_; }
  velmo::sim::IconvCp932Codec& Codec() { return codec_; }

 private:
  velmo::sim::TemporaryFolder root_{"velmo-bench"};
  velmo::sim::DriveMap drives_;
  velmo::sim::HostFileAccess files_{
      [this](const std::string& path) { return drives_.HostPath(path); }};
  velmo::sim::IconvCp932Codec codec_;
};

bool WritePathList(velmo::Settings& settings) {
  settings.BeginWriteGroup();
  for (int i = 0; i < kEntries; ++i) settings.WriteSetting("path", std::to_string(i), EntryPath(i));
  settings.WriteSetting("path", std::to_string(kEntries), "");
  return settings.CommitWriteGroup();
}

void BM_WritePathListAsOneGroupThenReadEntry9999(benchmark::State& state) {
  BenchFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder.SettingsFile());
    state.ResumeTiming();
    velmo::SettingsStore store(folder.Files(), folder.Codec(), kSettingsPath);
    if (!WritePathList(store)) state.SkipWithError("the group commit failed");
    const std::string entry = store.ReadSetting("path", "9999", "");
    if (entry != EntryPath(9999)) state.SkipWithError("entry 9999 did not read back");
    benchmark::DoNotOptimize(entry);
  }
  state.SetItemsProcessed(state.iterations() * (kEntries + 1));
}
BENCHMARK(BM_WritePathListAsOneGroupThenReadEntry9999)->Unit(benchmark::kMillisecond);

// A new store parses the whole 10,001-key file at its first read, as the saver does at start-up.
void BM_ReadEntry9999FromAFreshStore(benchmark::State& state) {
  BenchFolder folder;
  {
    velmo::SettingsStore writer(folder.Files(), folder.Codec(), kSettingsPath);
    if (!WritePathList(writer)) {
      state.SkipWithError("the group commit failed");
      return;
    }
  }
  for (auto _ : state) {
    velmo::SettingsStore store(folder.Files(), folder.Codec(), kSettingsPath);
    const std::string entry = store.ReadSetting("path", "9999", "");
    if (entry != EntryPath(9999)) state.SkipWithError("entry 9999 did not read back");
    benchmark::DoNotOptimize(entry);
  }
}
BENCHMARK(BM_ReadEntry9999FromAFreshStore)->Unit(benchmark::kMillisecond);

void BM_ReadEveryPathEntryOneByOne(benchmark::State& state) {
  BenchFolder folder;
  velmo::SettingsStore store(folder.Files(), folder.Codec(), kSettingsPath);
  if (!WritePathList(store)) {
    state.SkipWithError("the group commit failed");
    return;
  }
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 0; i < kEntries; ++i)
      bytes += store.ReadSetting("path", std::to_string(i), "").size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReadEveryPathEntryOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
