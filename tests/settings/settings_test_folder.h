// A fresh host folder mapped as drive C, holding the folder "zzz", with the real file access
// and code page 932 codec of the simulated desktop; removed again when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sim/files/drive_map.h"
#include "platform/sim/files/host_file_access.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "platform/sim/files/temporary_folder.h"
#include "settings/settings_store.h"

namespace velmo::testing {

inline constexpr const char* kSettingsPath = "C:\\zzz\\Velmo5.ini";

class TemporaryHostFolder : public sim::TemporaryFolder {
 public:
  TemporaryHostFolder() : sim::TemporaryFolder("velmo-settings") {}
};

inline void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << "could not write " << path;
}

inline std::string HostFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsFolderTest : public ::testing::Test {
 protected:
  SettingsFolderTest() {
    drives_.Map('C', folder_.Path().string());
    std::filesystem::create_directory(SettingsFolder());
  }

  std::filesystem::path SettingsFolder() const { return folder_.Path() / "zzz"; }
  std::filesystem::path SettingsFile() const { return SettingsFolder() / "Velmo5.ini"; }

  void WriteSettingsFile(const std::string& bytes) { WriteHostFile(SettingsFile(), bytes); }
  std::string SettingsFileBytes() const { return HostFileBytes(SettingsFile()); }
  std::string Cp932(const std::string& utf8) { return codec_.ToCp932(utf8); }

  TemporaryHostFolder folder_;
  sim::DriveMap drives_;
  sim::HostFileAccess files_{[this](const std::string& path) { return drives_.HostPath(path); }};
  sim::IconvCp932Codec codec_;
};

}  // namespace velmo::testing
