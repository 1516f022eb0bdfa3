// SAVE in the settings dialog with 10,000 files in the file list: every setting and the whole
// "path" list written as one group, so the settings file is rewritten once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "dialog/settings_dialog.h"
#include "platform/sim/desktop/sim_platform.h"
#include "platform/sim/files/temporary_folder.h"
#include "saver/slideshow_engine.h"
#include "startup/start_up.h"

namespace {

class NoTrace : public velmo::TraceSink {
 public:
  void Write(const std::string&) override {}
};

void BM_SaveWithTenThousandListedFiles(benchmark::State& state) {
  const velmo::sim::TemporaryFolder drive_c("velmo-bench-save");
  const std::filesystem::path zzz = drive_c.Path() / "velmo" / "zzz";
  std::filesystem::create_directories(zzz);
  for (int i = 0; i < 10000; ++i) std::ofstream(zzz / ("picture" + std::to_string(i) + ".jpg"));

  NoTrace trace;
  velmo::sim::SimOptions options;
  options.command_line = "/C";
  velmo::sim::SimPlatform platform(options, trace);
  platform.Desktop().Drives().Map('C', drive_c.Path().string());
  velmo::Program program(platform.Services());
  velmo::SettingsDialog dialog(program, platform.DialogServices());
  velmo::SlideshowEngine engine(program, dialog);
  velmo::StartUp(program, engine, dialog);
  if (dialog.Form()["File2"].items.size() != 10000) {
    state.SkipWithError("the file list does not hold the 10,000 files");
    return;
  }
  for (auto _ : state) dialog.Clicked("cmdSAVE");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SaveWithTenThousandListedFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
