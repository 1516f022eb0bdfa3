// velmo-sim: runs the whole program on the simulated desktop and prints, one JSON object a
// line, what it did to the platform.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/sim_run.h"
#include "platform/sim/velmo_sim_options.h"

namespace {

class StdoutTrace : public velmo::TraceSink {
 public:
  void Write(const std::string& line) override { std::cout << line << '\n'; }
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  velmo::sim::VelmoSimOptionsResult parsed = velmo::sim::ParseVelmoSimOptions(arguments);
  if (parsed.error) {
    std::cerr << "velmo-sim: " << *parsed.error << "\n" << velmo::sim::kVelmoSimUsage;
    return 2;
  }
  velmo::sim::VelmoSimOptions& options = parsed.options;

  std::vector<velmo::sim::ScriptAction> script;
  if (options.script_file) {
    std::ifstream file(*options.script_file, std::ios::binary);
    if (!file) {
      std::cerr << "velmo-sim: cannot read the script " << *options.script_file << "\n";
      return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    velmo::sim::ScriptParseResult result = velmo::sim::ParseScript(text.str());
    if (result.error) {
      std::cerr << "velmo-sim: " << *options.script_file << ": " << *result.error << "\n";
      return 2;
    }
    script = std::move(result.actions);
  }

  StdoutTrace trace;
  velmo::sim::SimPlatform platform(options.desktop, trace);
  bool drive_c_mapped = false;
  for (const velmo::sim::DriveOption& drive : options.drives) {
    platform.Desktop().Drives().Map(drive.letter, drive.host_folder);
    drive_c_mapped = drive_c_mapped || drive.letter == 'C' || drive.letter == 'c';
  }
  // Without a folder of its own, drive C is a fresh folder that goes away with the run.
  std::optional<velmo::sim::TemporaryFolder> fresh_drive_c;
  if (!drive_c_mapped) {
    fresh_drive_c.emplace("velmo-sim");
    platform.Desktop().Drives().Map('C', fresh_drive_c->Path().string());
  }
  // The application folder is where the program file lives, so it exists on its drive; a fresh
  // drive C holds it as a fresh installation does, with its folder "zzz".
  const std::string installed = options.desktop.application_folder + (fresh_drive_c ? "\\zzz" : "");
  if (const std::optional<std::string> host_folder = platform.Desktop().Drives().HostPath(installed)) {
    std::error_code error;
    std::filesystem::create_directories(*host_folder, error);
    if (error) std::cerr << "velmo-sim: cannot make " << *host_folder << ": " << error.message() << "\n";
  }
  platform.Desktop().script.assign(script.begin(), script.end());

  const velmo::sim::RunOutcome outcome = velmo::sim::RunProgram(platform);
  return outcome.end == velmo::sim::RunEnd::kTimeLimit ? 0 : outcome.exit_code;
}
