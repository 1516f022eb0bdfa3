// The simulated desktop's settings file access on real host folders.
#include "platform/sim/files/host_file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings_test_folder.h"

namespace velmo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

using HostFileAccessTest = SettingsFolderTest;

TEST_F(HostFileAccessTest, a_missing_file_has_no_bytes_and_no_stamp) {
  EXPECT_FALSE(files_.Read(kSettingsPath).has_value());
  EXPECT_FALSE(files_.Stamp(kSettingsPath).has_value());
}

TEST_F(HostFileAccessTest, a_file_is_read_whole_with_the_stamp_of_what_was_read) {
  const std::string bytes = std::string(200000, 'x') + "\r\n\0end"s;
  WriteSettingsFile(bytes);
  const std::optional<FileContent> content = files_.Read(kSettingsPath);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->bytes, bytes);
  EXPECT_EQ(content->stamp.size, static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(files_.Stamp(kSettingsPath), content->stamp);
}

TEST_F(HostFileAccessTest, replacing_writes_the_bytes_and_leaves_no_temporary_behind) {
  ASSERT_TRUE(files_.ReplaceAtomically(kSettingsPath, "first"));
  EXPECT_EQ(SettingsFileBytes(), "first");
  const std::optional<FileStamp> first = files_.Stamp(kSettingsPath);

  ASSERT_TRUE(files_.ReplaceAtomically(kSettingsPath, "other"));
  EXPECT_EQ(SettingsFileBytes(), "other");
  EXPECT_NE(files_.Stamp(kSettingsPath), first) << "same size, yet the stamp must change";
  EXPECT_EQ(FolderEntries(SettingsFolder()), std::vector<std::string>{"Velmo5.ini"});
}

TEST_F(HostFileAccessTest, replacing_keeps_the_permission_bits_of_the_old_file) {
  WriteSettingsFile("old");
  const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(SettingsFile(), kept);
  ASSERT_TRUE(files_.ReplaceAtomically(kSettingsPath, "new"));
  EXPECT_EQ(fs::status(SettingsFile()).permissions() & fs::perms::all, kept);
}

TEST_F(HostFileAccessTest, a_file_without_write_permission_is_not_replaced) {
  WriteSettingsFile("old");
  fs::permissions(SettingsFile(), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(files_.ReplaceAtomically(kSettingsPath, "new"));
  EXPECT_EQ(SettingsFileBytes(), "old");
  EXPECT_EQ(FolderEntries(SettingsFolder()), std::vector<std::string>{"Velmo5.ini"});
}

TEST_F(HostFileAccessTest, a_missing_folder_is_never_created) {
  EXPECT_FALSE(files_.ReplaceAtomically("C:\\missing\\Velmo5.ini", "new"));
  EXPECT_FALSE(fs::exists(folder_.Path() / "missing"));
}

TEST_F(HostFileAccessTest, a_folder_in_the_file_s_place_is_not_replaced) {
  fs::create_directory(SettingsFile());
  EXPECT_FALSE(files_.Read(kSettingsPath).has_value());
  EXPECT_FALSE(files_.Stamp(kSettingsPath).has_value());
  EXPECT_FALSE(files_.ReplaceAtomically(kSettingsPath, "new"));
  EXPECT_TRUE(fs::is_directory(SettingsFile()));
  EXPECT_EQ(FolderEntries(SettingsFolder()), std::vector<std::string>{"Velmo5.ini"});
}

TEST_F(HostFileAccessTest, a_drive_that_is_missing_or_not_ready_has_no_files) {
  drives_.Map('D', "");
  for (const char* path : {"D:\\zzz\\Velmo5.ini", "E:\\zzz\\Velmo5.ini"}) {
    EXPECT_FALSE(files_.Read(path).has_value()) << path;
    EXPECT_FALSE(files_.Stamp(path).has_value()) << path;
    EXPECT_FALSE(files_.ReplaceAtomically(path, "new")) << path;
  }
}

}  // namespace
}  // namespace velmo::testing
