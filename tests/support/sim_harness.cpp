// The in-process harness of the simulated desktop.
#include "support/sim_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/sim/files/sim_cp932_codec.h"
#include "support/test_pictures.h"

namespace velmo::testing {
namespace {

class CapturingSlideshow : public SlideshowEntry {
 public:
  explicit CapturingSlideshow(Program& program) : program_(program) {}
  void SlideshowLoop() override { captured = program_.State(); }
  std::optional<RuntimeState> captured;

 private:
  Program& program_;
};

}  // namespace

std::string ToCp932(const std::string& utf8_text) {
  sim::IconvCp932Codec codec;
  return codec.ToCp932(utf8_text);
}

std::string PathSection(SimHarness& harness, const std::vector<ListedFile>& files) {
  std::string section = "[path]\r\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].width > 0) WritePicture(harness.SettingsFolder() / files[i].name, files[i].width, files[i].height);
    section += std::to_string(i) + "=C:\\velmo\\zzz\\" + files[i].name + "\r\n";
  }
  return section;
}

SimHarness::SimHarness() { std::filesystem::create_directories(SettingsFolder()); }

void SimHarness::WriteSettings(const std::string& utf8_text) {
  std::ofstream file(SettingsFile(), std::ios::binary | std::ios::trunc);
  file << ToCp932(utf8_text);
  ASSERT_TRUE(file.good()) << "could not write " << SettingsFile();
}

std::string SimHarness::SettingsBytes() const {
  std::ifstream file(SettingsFile(), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void SimHarness::Script(const std::string& script_text) {
  sim::ScriptParseResult parsed = sim::ParseScript(script_text);
  ASSERT_FALSE(parsed.error) << *parsed.error;
  script_ = parsed.actions;
}

sim::SimPlatform& SimHarness::NewPlatform(const std::string& command_line) {
  sim::SimOptions run_options = options;
  run_options.command_line = command_line;
  trace.lines.clear();
  platform_ = std::make_unique<sim::SimPlatform>(run_options, trace);
  platform_->Desktop().Drives().Map('C', DriveC().string());
  for (const auto& [letter, folder] : other_drives) platform_->Desktop().Drives().Map(letter, folder);
  platform_->Desktop().script.assign(script_.begin(), script_.end());
  return *platform_;
}

sim::RunOutcome SimHarness::Run(const std::string& command_line) {
  return sim::RunProgram(NewPlatform(command_line), dialog);
}

sim::RunOutcome SimHarness::RunWithDialog(const std::string& command_line) {
  return sim::RunProgram(NewPlatform(command_line));
}

std::optional<RuntimeState> SimHarness::RunStartUp(const std::string& command_line) {
  sim::SimPlatform& platform = NewPlatform(command_line);
  Program program(platform.Services());
  CapturingSlideshow slideshow(program);
  StartUp(program, slideshow, dialog);
  return slideshow.captured;
}

}  // namespace velmo::testing
