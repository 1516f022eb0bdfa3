// Choosing the folder and the file kind: the two folder modes, drives, the folder list and the
// file list's patterns.
#include <gtest/gtest.h>

#include "platform/sim/files/temporary_folder.h"
#include "support/dialog_session.h"
#include "support/test_pictures.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::SimHarness;

int IndexOf(const DialogControl& list, const std::string& item) {
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (list.items[i] == item) return static_cast<int>(i);
  }
  ADD_FAILURE() << list.name << " has no item " << item;
  return -1;
}

// Drive C holds the application; drive D has pictures and folders; drive E is not ready. The
// dialog opens in custom mode on C:\velmo\.
class FolderSelection : public ::testing::Test {
 protected:
  FolderSelection() {
    std::filesystem::create_directories(drive_d_.Path() / "photos" / "trips");
    testing::WritePicture(drive_d_.Path() / "photos" / "sea.jpg", 4, 4);
    testing::WritePicture(drive_d_.Path() / "root.bmp", 4, 4);
    harness_.other_drives = {{'D', drive_d_.Path().string()}, {'E', ""}};
    harness_.WriteSettings("[Velmo5]\r\nフォルダのパス=C:\\velmo\\\r\n");
  }
  sim::TemporaryFolder drive_d_{"velmo-drive-d"};
  SimHarness harness_;
};

TEST_F(FolderSelection, dot_entries_move_up_and_to_the_root) {
  DialogSession dialog(harness_);
  ASSERT_EQ(dialog.SelectedOption("Frame1"), "Option2");
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\");
  dialog.DoubleClick("lstDir", IndexOf(dialog["lstDir"], "zzz"));
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\zzz\\");
  dialog.DoubleClick("lstDir", IndexOf(dialog["lstDir"], ".."));
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\");
  dialog.DoubleClick("lstDir", IndexOf(dialog["lstDir"], "."));
  EXPECT_EQ(dialog["Text1"].text, "C:\\");
  dialog.DoubleClick("lstDir", IndexOf(dialog["lstDir"], "velmo"));
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\");
  // A key typed in the folder list enters the current item; with none, the drive's root.
  dialog.Type("lstDir", 13);
  EXPECT_EQ(dialog["Text1"].text, "C:\\");
}

TEST_F(FolderSelection, a_drive_shows_its_root_without_dot_entries) {
  DialogSession dialog(harness_);
  const std::vector<std::string> drives = {"c:", "d:", "e:"};
  ASSERT_EQ(dialog["Drive1"].items, drives);
  dialog.Select("Drive1", 1);
  EXPECT_EQ(dialog["Text1"].text, "D:\\") << "no second backslash at a root";
  EXPECT_EQ(dialog["lstDir"].items, std::vector<std::string>{"photos"});
  EXPECT_EQ(dialog["File2"].items, std::vector<std::string>{"root.bmp"});
  dialog.DoubleClick("lstDir", 0);
  EXPECT_EQ(dialog["Text1"].text, "D:\\photos\\");
  EXPECT_EQ(dialog["File2"].items, std::vector<std::string>{"sea.jpg"});
}

TEST_F(FolderSelection, a_drive_that_is_not_ready_goes_back_to_the_file_lists_drive) {
  DialogSession dialog(harness_);
  dialog.Select("Drive1", 1);
  dialog.DoubleClick("lstDir", 0);
  ASSERT_EQ(dialog["Text1"].text, "D:\\photos\\");
  // Each time the drive is chosen, not only the first.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    dialog.Select("Drive1", 2);
    EXPECT_EQ(dialog["Drive1"].index, 1) << "the drive list stayed on the drive that is not ready, attempt " << attempt;
    EXPECT_EQ(dialog["Text1"].text, "D:\\") << "attempt " << attempt;
    EXPECT_TRUE(dialog.Messages().empty()) << "attempt " << attempt;
  }
}

TEST_F(FolderSelection, switching_modes_only_when_the_mode_changes) {
  DialogSession dialog(harness_);
  dialog.DoubleClick("lstDir", IndexOf(dialog["lstDir"], "zzz"));
  const std::vector<std::string> custom_files = dialog["File2"].items;
  // カスタム while custom: nothing changes.
  dialog.Click("Option2");
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\zzz\\");
  // 標準: the folder text and name reset, the name box shows, the browsing lists hide, and the
  // file list shows the standard folder.
  dialog.Click("Option1");
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\zzz\\");
  EXPECT_EQ(dialog["Text2"].text, "zzz");
  EXPECT_TRUE(dialog["Text2"].visible);
  EXPECT_FALSE(dialog["Drive1"].visible);
  EXPECT_FALSE(dialog["lstDir"].visible);
  // 標準 while standard: only the folder text and the name box are reset.
  dialog.Set("Text2", "pics");
  dialog.Set("Text1", "typed");
  dialog.Click("Option1");
  EXPECT_EQ(dialog["Text2"].text, "zzz");
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\zzz\\");
  EXPECT_TRUE(dialog["Text2"].visible);
  // Back to カスタム: the lists show the current folder again.
  dialog.Click("Option2");
  EXPECT_FALSE(dialog["Text2"].visible);
  EXPECT_TRUE(dialog["lstDir"].visible);
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\zzz\\");
}

TEST_F(FolderSelection, standard_mode_lists_the_last_browsed_folder_after_a_kind_change) {
  DialogSession dialog(harness_);
  dialog.Select("Drive1", 1);
  dialog.DoubleClick("lstDir", 0);
  dialog.Click("Option1");
  dialog.Click("Option5");
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\zzz\\");
  EXPECT_EQ(dialog["File2"].items, std::vector<std::string>{"sea.jpg"});
}

TEST(FileKinds, each_kind_lists_its_patterns_without_regard_to_case) {
  SimHarness harness;
  for (const char* name : {"a.avi", "b.AVI", "c.ASF", "d.asx", "e.mp4", "f.jpg", "g.JPEG", "h.jpe", "i.Bmp",
                           "j.gif", "k.GIF", "l.txt", "m.mpg", "n.qt"}) {
    testing::WritePicture(harness.SettingsFolder() / name, 2, 2);
  }
  DialogSession dialog(harness);
  struct Case {
    const char* option;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"optMov", {"a.avi", "b.AVI", "c.ASF", "d.asx", "m.mpg", "n.qt"}},
      {"Option4", {"i.Bmp"}},
      {"Option5", {"f.jpg", "g.JPEG", "h.jpe"}},
      {"Option6", {"j.gif", "k.GIF"}},
      {"Option3", {"f.jpg", "i.Bmp", "j.gif", "k.GIF"}},
  };
  for (const Case& c : cases) {
    dialog.Click(c.option);
    EXPECT_EQ(dialog["File2"].items, c.files) << c.option;
  }
}

TEST(FileKinds, standard_mode_with_a_typed_name_does_not_follow_the_name) {
  SimHarness harness;
  std::filesystem::create_directories(harness.DriveC() / "velmo" / "pics");
  testing::WritePicture(harness.DriveC() / "velmo" / "pics" / "p.bmp", 2, 2);
  testing::WritePicture(harness.SettingsFolder() / "z.bmp", 2, 2);
  DialogSession dialog(harness);
  dialog.Set("Text2", "pics");
  dialog.Click("Option4");
  EXPECT_EQ(dialog["File2"].items, std::vector<std::string>{"z.bmp"});
}

}  // namespace
}  // namespace velmo
