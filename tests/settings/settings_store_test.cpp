// The settings store on a real file: code page 932 on disk, byte-preserving rewrites, failed
// writes, changes made behind its back, write groups and bad files.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings_test_folder.h"

namespace velmo::testing {
namespace {

using namespace std::string_literals;

// Passes every call on and counts the file replacements.
class CountingFileAccess : public SettingsFileAccess {
 public:
  explicit CountingFileAccess(SettingsFileAccess& inner) : inner_(inner) {}
  std::optional<FileContent> Read(const std::string& path) override { return inner_.Read(path); }
  std::optional<FileStamp> Stamp(const std::string& path) override { return inner_.Stamp(path); }
  bool ReplaceAtomically(const std::string& path, const std::string& bytes) override {
    ++replacements;
    return inner_.ReplaceAtomically(path, bytes);
  }
  int replacements = 0;

 private:
  SettingsFileAccess& inner_;
};

// A file that exists but whose bytes cannot be read.
class UnreadableFileAccess : public SettingsFileAccess {
 public:
  std::optional<FileContent> Read(const std::string&) override { return std::nullopt; }
  std::optional<FileStamp> Stamp(const std::string&) override { return FileStamp{1, 100, 7}; }
  bool ReplaceAtomically(const std::string&, const std::string&) override {
    ++replacements;
    return true;
  }
  int replacements = 0;
};

class SettingsStoreTest : public SettingsFolderTest {
 protected:
  SettingsStore store_{files_, codec_, kSettingsPath};
};

TEST_F(SettingsStoreTest, every_read_gives_the_default_when_the_file_section_or_key_is_missing) {
  EXPECT_EQ(store_.ReadSetting("Velmo5", "画像フォルダ", "zzz"), "zzz") << "no file";
  WriteSettingsFile("[Velmo5]\r\nother=1\r\n");
  EXPECT_EQ(store_.ReadSetting("Velmo5", "画像フォルダ", "zzz"), "zzz") << "no key";
  EXPECT_EQ(store_.ReadSetting("Mode1", "other", "d"), "d") << "no section";

  SettingsStore without_folder(files_, codec_, "C:\\missing\\Velmo5.ini");
  EXPECT_EQ(without_folder.ReadSetting("Velmo5", "画像フォルダ", "zzz"), "zzz") << "no folder";
  drives_.Map('D', "");
  SettingsStore drive_not_ready(files_, codec_, "D:\\zzz\\Velmo5.ini");
  EXPECT_EQ(drive_not_ready.ReadSetting("Velmo5", "画像フォルダ", "zzz"), "zzz")
      << "drive not ready";
}

TEST_F(SettingsStoreTest, japanese_names_and_values_are_stored_as_code_page_932_bytes) {
  ASSERT_TRUE(store_.WriteSetting("壁紙", "壁紙番号", "0"));
  ASSERT_TRUE(store_.WriteSetting("path", "0", "C:\\ソフト\\画像.jpg"));

  EXPECT_EQ(SettingsFileBytes(),
            "[\x95\xC7\x8E\x86]\r\n"
            "\x95\xC7\x8E\x86\x94\xD4\x8D\x86=0\r\n"
            "[path]\r\n"
            "0=C:\\\x83\\\x83t\x83g\\\x89\xE6\x91\x9C.jpg\r\n"s);
  SettingsStore fresh(files_, codec_, kSettingsPath);
  EXPECT_EQ(fresh.ReadSetting("壁紙", "壁紙番号", "off"), "0");
  EXPECT_EQ(fresh.ReadSetting("path", "0", ""), "C:\\ソフト\\画像.jpg");
}

TEST_F(SettingsStoreTest, untouched_lines_comments_and_unknown_keys_stay_byte_for_byte) {
  const std::string original =
      "; written by hand\r\n"
      "[VELMO5]\r\n"
      " \x95\x5C\x8E\xA6\x8E\x9E\x8A\xD4 = 5000 \r\n"
      "Unknown Key=\"kept\"\r\n"
      "\r\n"
      "[Mode1]\r\n"
      ";\x90\xFC=comment\r\n";
  WriteSettingsFile(original);

  ASSERT_TRUE(store_.WriteSetting("Velmo5", "表示時間", "4000"));
  ASSERT_TRUE(store_.WriteSetting("velmo5", "Movie Size", "Half"));

  EXPECT_EQ(SettingsFileBytes(),
            "; written by hand\r\n"
            "[VELMO5]\r\n"
            " \x95\x5C\x8E\xA6\x8E\x9E\x8A\xD4 =4000\r\n"
            "Unknown Key=\"kept\"\r\n"
            "Movie Size=Half\r\n"
            "\r\n"
            "[Mode1]\r\n"
            ";\x90\xFC=comment\r\n");
}

TEST_F(SettingsStoreTest, lf_only_file_keeps_its_lines_and_gains_only_the_written_line) {
  WriteSettingsFile("[path]\n0=a\n1=b\n[Mode2]\n; speed\n");
  ASSERT_TRUE(store_.WriteSetting("path", "2", "c"));
  ASSERT_TRUE(store_.WriteSetting("path", "0", "z"));
  EXPECT_EQ(SettingsFileBytes(), "[path]\n0=z\n1=b\n2=c\r\n[Mode2]\n; speed\n");
}

TEST_F(SettingsStoreTest, an_empty_text_stores_the_key_with_an_empty_value) {
  ASSERT_TRUE(store_.WriteSetting("path", "0", ""));
  EXPECT_EQ(SettingsFileBytes(), "[path]\r\n0=\r\n");
  EXPECT_EQ(store_.ReadSetting("path", "0", "default"), "");
}

TEST_F(SettingsStoreTest, write_to_a_read_only_file_fails_and_leaves_it_as_it_was) {
  const std::string original = "[Velmo5]\r\nMovie Size=Double\r\n";
  WriteSettingsFile(original);
  std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);

  EXPECT_FALSE(store_.WriteSetting("Velmo5", "Movie Size", "Full"));
  EXPECT_EQ(SettingsFileBytes(), original);
  EXPECT_EQ(store_.ReadSetting("Velmo5", "Movie Size", "Original"), "Double")
      << "the store must not claim the value that did not reach the disk";
  EXPECT_FALSE(store_.WriteSetting("Velmo5", "New", "v")) << "a new key fails the same way";
  EXPECT_EQ(store_.ReadSetting("Velmo5", "New", "missing"), "missing");
}

TEST_F(SettingsStoreTest, write_without_the_folder_fails_and_creates_nothing) {
  SettingsStore store(files_, codec_, "C:\\missing\\Velmo5.ini");
  EXPECT_FALSE(store.WriteSetting("Velmo5", "Movie Size", "Full"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missing"));
  EXPECT_EQ(store.ReadSetting("Velmo5", "Movie Size", "Original"), "Original");
}

TEST_F(SettingsStoreTest, write_to_a_drive_that_is_not_ready_fails) {
  drives_.Map('D', "");
  SettingsStore store(files_, codec_, "D:\\zzz\\Velmo5.ini");
  EXPECT_FALSE(store.WriteSetting("Velmo5", "Movie Size", "Full"));
  EXPECT_EQ(store.ReadSetting("Velmo5", "Movie Size", "Original"), "Original");
}

TEST_F(SettingsStoreTest, a_file_that_cannot_be_read_is_never_overwritten) {
  UnreadableFileAccess unreadable;
  SettingsStore store(unreadable, codec_, kSettingsPath);
  EXPECT_EQ(store.ReadSetting("Velmo5", "Movie Size", "Original"), "Original");
  EXPECT_FALSE(store.WriteSetting("Velmo5", "Movie Size", "Full"));
  store.BeginWriteGroup();
  EXPECT_FALSE(store.WriteSetting("path", "0", "a"));
  EXPECT_FALSE(store.CommitWriteGroup());
  EXPECT_EQ(unreadable.replacements, 0);
}

TEST_F(SettingsStoreTest, a_file_changed_behind_the_store_is_seen_by_the_next_read_and_write) {
  WriteSettingsFile("[path]\r\n0=a\r\n");
  ASSERT_EQ(store_.ReadSetting("path", "0", ""), "a");

  WriteSettingsFile("[path]\r\n0=changed\r\n1=b\r\n");
  EXPECT_EQ(store_.ReadSetting("path", "0", ""), "changed");

  WriteSettingsFile("[path]\r\n0=again\r\n");
  ASSERT_TRUE(store_.WriteSetting("path", "1", "c"));
  EXPECT_EQ(SettingsFileBytes(), "[path]\r\n0=again\r\n1=c\r\n");

  // Another file of the same size and last-write time renamed over it: only its identity tells.
  const auto written = std::filesystem::last_write_time(SettingsFile());
  const std::filesystem::path other = SettingsFolder() / "other.ini";
  WriteHostFile(other, "[path]\r\n0=other\r\n1=d\r\n");
  ASSERT_EQ(std::filesystem::file_size(other), std::filesystem::file_size(SettingsFile()));
  std::filesystem::last_write_time(other, written);
  std::filesystem::rename(other, SettingsFile());
  EXPECT_EQ(store_.ReadSetting("path", "0", ""), "other");

  std::filesystem::remove(SettingsFile());
  EXPECT_EQ(store_.ReadSetting("path", "0", "gone"), "gone");
}

TEST_F(SettingsStoreTest, a_group_of_writes_reaches_the_disk_as_one_file_write) {
  WriteSettingsFile("[path]\r\n0=old\r\n");
  CountingFileAccess counting(files_);
  SettingsStore store(counting, codec_, kSettingsPath);

  store.BeginWriteGroup();
  EXPECT_TRUE(store.WriteSetting("path", "0", "a"));
  EXPECT_TRUE(store.WriteSetting("path", "1", "b"));
  EXPECT_TRUE(store.WriteSetting("path", "2", ""));
  EXPECT_EQ(store.ReadSetting("path", "1", ""), "b") << "reads inside a group see its writes";
  EXPECT_EQ(counting.replacements, 0) << "nothing reaches the disk before the commit";
  EXPECT_EQ(SettingsFileBytes(), "[path]\r\n0=old\r\n");
  EXPECT_TRUE(store.CommitWriteGroup());

  EXPECT_EQ(counting.replacements, 1);
  EXPECT_EQ(SettingsFileBytes(), "[path]\r\n0=a\r\n1=b\r\n2=\r\n");

  // The next group starts with nothing to write.
  store.BeginWriteGroup();
  EXPECT_TRUE(store.CommitWriteGroup());
  EXPECT_EQ(counting.replacements, 1);

  EXPECT_TRUE(store.WriteSetting("path", "0", "x"));
  EXPECT_TRUE(store.WriteSetting("path", "1", "y"));
  EXPECT_EQ(counting.replacements, 3) << "outside a group every write is one file write";
}

TEST_F(SettingsStoreTest, a_group_without_writes_leaves_the_file_alone) {
  CountingFileAccess counting(files_);
  SettingsStore store(counting, codec_, kSettingsPath);
  store.BeginWriteGroup();
  EXPECT_TRUE(store.CommitWriteGroup());
  EXPECT_EQ(counting.replacements, 0);
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SettingsStoreTest, a_failed_group_commit_returns_false_and_forgets_the_group) {
  const std::string original = "[path]\r\n0=old\r\n";
  WriteSettingsFile(original);
  std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_read);

  store_.BeginWriteGroup();
  store_.WriteSetting("path", "0", "new");
  store_.WriteSetting("path", "1", "");
  EXPECT_FALSE(store_.CommitWriteGroup());
  EXPECT_EQ(SettingsFileBytes(), original);
  EXPECT_EQ(store_.ReadSetting("path", "0", ""), "old");
  EXPECT_EQ(store_.ReadSetting("path", "1", "missing"), "missing");
}

TEST_F(SettingsStoreTest, a_refused_write_in_a_group_fails_the_commit_but_keeps_the_others) {
  store_.BeginWriteGroup();
  EXPECT_TRUE(store_.WriteSetting("path", "0", "a"));
  EXPECT_FALSE(store_.WriteSetting("path", "1", "two\r\nlines"));
  EXPECT_FALSE(store_.CommitWriteGroup());
  EXPECT_EQ(SettingsFileBytes(), "[path]\r\n0=a\r\n");

  // The refusal went with its group.
  store_.BeginWriteGroup();
  EXPECT_TRUE(store_.WriteSetting("path", "1", "b"));
  EXPECT_TRUE(store_.CommitWriteGroup());
  EXPECT_EQ(SettingsFileBytes(), "[path]\r\n0=a\r\n1=b\r\n");
}

TEST_F(SettingsStoreTest, a_value_with_a_line_break_is_refused_without_a_file_write) {
  WriteSettingsFile("[path]\r\n0=a\r\n");
  CountingFileAccess counting(files_);
  SettingsStore store(counting, codec_, kSettingsPath);
  EXPECT_FALSE(store.WriteSetting("path", "0", "b\r\n1=c"));
  EXPECT_EQ(counting.replacements, 0);
  EXPECT_EQ(SettingsFileBytes(), "[path]\r\n0=a\r\n");
}

TEST_F(SettingsStoreTest, list_keys_read_one_by_one_whatever_lies_behind_an_empty_entry) {
  WriteSettingsFile(
      "[path]\r\n0=C:\\a.jpg\r\n1=C:\\b.jpg\r\n2=C:\\c.jpg\r\n3=\r\n4=C:\\old.jpg\r\n");
  const struct {
    const char* key;
    const char* expected;
  } entries[] = {{"0", "C:\\a.jpg"}, {"1", "C:\\b.jpg"},   {"2", "C:\\c.jpg"},
                 {"3", ""},          {"4", "C:\\old.jpg"}, {"5", "missing"}};
  for (const auto& entry : entries) {
    EXPECT_EQ(store_.ReadSetting("path", entry.key, "missing"), entry.expected)
        << "key " << entry.key;
  }
}

TEST_F(SettingsStoreTest, values_are_cut_to_255_bytes_without_splitting_a_double_byte_character) {
  const std::string kabe = "\x95\xC7";  // 壁
  const struct {
    const char* what;
    std::string stored;
    std::string expected;
  } cases[] = {
      {"single bytes", std::string(300, 'a'), std::string(255, 'a')},
      {"character across the limit dropped", std::string(254, 'a') + kabe, std::string(254, 'a')},
      {"character ending at the limit kept", std::string(253, 'a') + kabe + "b",
       std::string(253, 'a') + "壁"},
      {"blanks and quotes go before the cut", "  \"" + std::string(255, 'a') + "\"  ",
       std::string(255, 'a')},
      {"all double-byte",
       [&] {
         std::string text;
         for (int i = 0; i < 200; ++i) text += kabe;
         return text;
       }(),
       [] {
         std::string text;
         for (int i = 0; i < 127; ++i) text += "壁";
         return text;
       }()},
  };
  for (const auto& c : cases) {
    WriteSettingsFile("[path]\r\n0=" + c.stored + "\r\n");
    SettingsStore store(files_, codec_, kSettingsPath);
    const std::string read = store.ReadSetting("path", "0", "");
    EXPECT_EQ(read, c.expected) << c.what << ": expected " << c.expected.size() << " bytes, got "
                                << read.size();
  }
}

TEST_F(SettingsStoreTest, a_value_that_is_no_valid_code_page_932_converts_up_to_the_bad_byte) {
  WriteSettingsFile("[path]\r\n0=C:\\\x89\xE6\x80zzz\r\n1=\x81\r\n2=ok\r\n");
  EXPECT_EQ(store_.ReadSetting("path", "0", "d"), "C:\\画");
  EXPECT_EQ(store_.ReadSetting("path", "1", "d"), "");
  EXPECT_EQ(store_.ReadSetting("path", "2", "d"), "ok");
}

TEST_F(SettingsStoreTest, a_bad_file_loads_with_the_keys_that_can_be_read) {
  std::string garbage;
  for (int i = 0; i < 70000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  WriteSettingsFile(garbage + "\r\n[Velmo5]\r\n" + std::string(100000, '=') + "\r\n" +
                    "\x00\x01\x02\r\nMovie Size=Half\r\n\xFF\xFE=\x80\r\n[path]\r\n0=end"s);
  EXPECT_EQ(store_.ReadSetting("Velmo5", "Movie Size", ""), "Half");
  EXPECT_EQ(store_.ReadSetting("path", "0", ""), "end");
  ASSERT_TRUE(store_.WriteSetting("path", "1", "next"));
  SettingsStore fresh(files_, codec_, kSettingsPath);
  EXPECT_EQ(fresh.ReadSetting("path", "0", ""), "end");
  EXPECT_EQ(fresh.ReadSetting("path", "1", ""), "next");
}

}  // namespace
}  // namespace velmo::testing
