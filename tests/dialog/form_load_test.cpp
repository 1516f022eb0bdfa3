// Loading the settings dialog: every control filled from what start-up loaded.
#include <gtest/gtest.h>

#include "support/dialog_session.h"
#include "support/test_pictures.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::Field;
using testing::SimHarness;

std::vector<std::string> Items(const DialogControl& control) { return control.items; }

TEST(FormLoad, without_a_settings_file_every_control_shows_its_default) {
  SimHarness harness;
  testing::WritePicture(harness.SettingsFolder() / "b.jpg", 4, 4);
  testing::WritePicture(harness.SettingsFolder() / "a.BMP", 4, 4);
  testing::WritePicture(harness.SettingsFolder() / "notes.txt", 4, 4);
  // Listed by name without regard to letter case, as Windows sorts its lists.
  testing::WritePicture(harness.SettingsFolder() / "C.gif", 4, 4);
  DialogSession dialog(harness);
  EXPECT_TRUE(dialog.Dialog().IsOpen());
  EXPECT_EQ(dialog.SelectedOption("Frame1"), "Option1");
  EXPECT_EQ(dialog.SelectedOption("Frame3"), "Option3");
  EXPECT_EQ(dialog.SelectedOption("Frame2"), "Option7");
  EXPECT_EQ(dialog.SelectedOption("Frame8"), "OptsO");
  EXPECT_EQ(dialog.SelectedOption("Frame9"), "OptKabeOff");
  EXPECT_EQ(dialog["Text2"].text, "zzz");
  EXPECT_TRUE(dialog["Text2"].visible);
  EXPECT_TRUE(dialog["Label4"].visible);
  EXPECT_FALSE(dialog["Drive1"].visible);
  EXPECT_FALSE(dialog["lstDir"].visible);
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\zzz\\");
  const std::vector<std::string> files = {"a.BMP", "b.jpg", "C.gif"};
  EXPECT_EQ(Items(dialog["File2"]), files);
  const std::vector<std::string> effects = {"プレーン", "線を引いて消す", "囲むように消す", "消さない"};
  EXPECT_EQ(Items(dialog["Combo1"]), effects);
  EXPECT_EQ(dialog["Combo1"].text, "プレーン");
  EXPECT_EQ(dialog["Combo1"].index, 0);
  EXPECT_FALSE(dialog["Frame9"].visible);
  EXPECT_FALSE(dialog["lstKabe"].visible);
  EXPECT_TRUE(dialog["lstKabe"].items.empty());
  const std::pair<const char*, const char*> boxes[] = {
      {"txtSeishi", "3000"},  {"txtSenJikankaku", "500"}, {"txtSenHutosa", "2"},
      {"txtSenKaisu", "7"},   {"txtSenTeishi", "200"},    {"txtKakomiSpd", "10"},
      {"lblSeishiAns", "3 秒"}, {"lblSenJikankakuAns", "0.5 秒"}, {"lblSenTeishiAns", "0.2 秒"},
      {"lblKakomiSpdAns", "0.01 秒"}};
  for (const auto& [name, text] : boxes) EXPECT_EQ(dialog[name].text, text) << name;
  EXPECT_EQ(dialog.Platform().DialogWindow().HorizontalExtent("lstKabe"), 7);
  EXPECT_EQ(dialog.Platform().DialogWindow().Left(), 3000);
  EXPECT_EQ(dialog.Platform().DialogWindow().Top(), 1912);
  EXPECT_EQ(Field(harness.trace.Lines("Show").at(0), "title"), "Velmo 設定");
  EXPECT_TRUE(harness.trace.Lines("WriteSetting").empty()) << "loading wrote the settings file";
}

// The dialog that start-up's error path opens, after a bad saver start or a load that failed
// itself, reads no number from the file: every box takes its fixed value.
TEST(FormLoad, after_a_failed_start_the_boxes_take_fixed_values) {
  struct Case {
    const char* name;
    const char* command_line;
    const char* settings;
    const char* folder_text;
  };
  const Case cases[] = {
      {"a bad effect number for /S", "/S",
       "[Velmo5]\r\n画像処理=abc\r\n表示時間=9000\r\n[Mode1]\r\n停止時間=500\r\n", "C:\\velmo\\zzz\\"},
      // The dialog opens again browsing the application folder, the image folder being gone.
      {"a folder that cannot be entered", "/C", "[Velmo5]\r\nフォルダのパス=C:\\deleted\\\r\n表示時間=4000\r\n",
       "C:\\velmo\\"},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(c.settings);
    DialogSession dialog(harness, c.command_line);
    EXPECT_EQ(dialog.Messages(), std::vector<std::string>{"エラー発生！"}) << c.name;
    ASSERT_TRUE(dialog.Dialog().IsOpen()) << c.name << ": the dialog after the failed start did not open";
    EXPECT_FALSE(dialog.State().settings_loaded) << c.name;
    const std::pair<const char*, const char*> boxes[] = {
        {"txtSeishi", "3000"}, {"txtSenJikankaku", "500"}, {"txtSenHutosa", "2"},
        {"txtSenKaisu", "7"},  {"txtSenTeishi", "2000"},   {"txtKakomiSpd", "10"}};
    for (const auto& [name, text] : boxes) EXPECT_EQ(dialog[name].text, text) << c.name << ": " << name;
    EXPECT_EQ(dialog["Text1"].text, c.folder_text) << c.name;
  }
}

TEST(FormLoad, effect_numbers_are_read_with_the_dialogs_own_limits) {
  struct Case {
    const char* settings;
    std::vector<std::string> boxes;   // the four line-sweep boxes, then the surround box
    std::vector<std::string> labels;  // of the line interval, the pause and the surround speed
  };
  const Case cases[] = {
      {"[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n停止時間=20000\r\n線の太さ=-40\r\n時間間隔=8000\r\n線引き回数=2.5\r\n",
       {"6000", "40", "2", "6000", "10"}, {"6 秒", "6 秒", "0.01 秒"}},
      {"[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n停止時間=20000\r\n", {"500", "2", "7", "6000", "10"},
       {"0.5 秒", "6 秒", "0.01 秒"}},
      {"[Velmo5]\r\n画像処理=1\r\n", {"500", "2", "7", "200", "10"}, {"0.5 秒", "0.2 秒", "0.01 秒"}},
      // Values SAVE takes, beyond 16 bits.
      {"[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n停止時間=60000\r\n時間間隔=40000\r\n", {"6000", "2", "7", "6000", "10"},
       {"6 秒", "6 秒", "0.01 秒"}},
      {"[Velmo5]\r\n画像処理=2\r\n[Mode2]\r\n時間間隔=40000\r\n", {"500", "2", "7", "200", "1000"},
       {"0.5 秒", "0.2 秒", "1 秒"}},
      {"[Velmo5]\r\n画像処理=2\r\n[Mode1]\r\n停止時間=20000\r\n線の太さ=9\r\n[Mode2]\r\n時間間隔=5000\r\n",
       {"500", "2", "7", "200", "1000"}, {"0.5 秒", "0.2 秒", "1 秒"}},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(c.settings);
    DialogSession dialog(harness);
    const std::vector<std::string> shown = {dialog["txtSenJikankaku"].text, dialog["txtSenHutosa"].text,
                                            dialog["txtSenKaisu"].text, dialog["txtSenTeishi"].text,
                                            dialog["txtKakomiSpd"].text};
    EXPECT_EQ(shown, c.boxes) << c.settings;
    const std::vector<std::string> labels = {dialog["lblSenJikankakuAns"].text, dialog["lblSenTeishiAns"].text,
                                             dialog["lblKakomiSpdAns"].text};
    EXPECT_EQ(labels, c.labels) << c.settings;
  }
}

// The option of a frame, or for the effect list the index and text of its item.
std::string Chosen(const DialogSession& dialog, const std::string& control) {
  if (control != "Combo1") return dialog.SelectedOption(control);
  return std::to_string(dialog["Combo1"].index) + " " + dialog["Combo1"].text;
}

// The words are compared letter for letter, the effect by its number.
TEST(FormLoad, each_stored_choice_selects_its_option_or_item) {
  struct Case {
    const char* settings;
    const char* control;  // a frame, or Combo1
    const char* chosen;
  };
  const Case cases[] = {
      {"[Velmo5]\r\n拡張子=BMP\r\n", "Frame3", "Option3"},  {"[Velmo5]\r\n拡張子=bmp\r\n", "Frame3", "Option4"},
      {"[Velmo5]\r\n拡張子=jpg\r\n", "Frame3", "Option5"},  {"[Velmo5]\r\n拡張子=gif\r\n", "Frame3", "Option6"},
      {"[Velmo5]\r\n拡張子=mov\r\n", "Frame3", "optMov"},   {"[Velmo5]\r\nマウス=無視\r\n", "Frame2", "Option8"},
      {"[Velmo5]\r\nマウス=無視する\r\n", "Frame2", "Option7"},
      {"[Velmo5]\r\nMovie Size=Double\r\n", "Frame8", "OptsD"}, {"[Velmo5]\r\nMovie Size=1/16\r\n", "Frame8", "Opts16"},
      {"[Velmo5]\r\nMovie Size=1/4\r\n", "Frame8", "Opts4"},    {"[Velmo5]\r\nMovie Size=Half\r\n", "Frame8", "OptsH"},
      {"[Velmo5]\r\nMovie Size=Full\r\n", "Frame8", "OptsF"},   {"[Velmo5]\r\nMovie Size=full\r\n", "Frame8", "OptsO"},
      {"[Velmo5]\r\nMovie Size=\r\n", "Frame8", "OptsO"},
      {"[壁紙]\r\n0=C:\\w.bmp\r\n壁紙番号=OFF\r\n", "Frame9", "OptKabeOn"},
      {"[壁紙]\r\n0=C:\\w.bmp\r\n壁紙番号=off\r\n", "Frame9", "OptKabeOff"},
      {"[Velmo5]\r\n画像処理=99\r\n", "Combo1", "3 消さない"},   {"[Velmo5]\r\n画像処理=1\r\n", "Combo1", "1 線を引いて消す"},
      {"[Velmo5]\r\n画像処理=2\r\n", "Combo1", "2 囲むように消す"}, {"[Velmo5]\r\n画像処理=5\r\n", "Combo1", "0 プレーン"},
      {"[Velmo5]\r\n画像処理=0\r\n", "Combo1", "0 プレーン"},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(c.settings);
    DialogSession dialog(harness);
    EXPECT_EQ(Chosen(dialog, c.control), c.chosen) << c.settings;
  }
}

TEST(FormLoad, the_wallpaper_list_stops_at_the_first_gap_and_shows_when_the_changer_is_on) {
  SimHarness harness;
  harness.WriteSettings("[壁紙]\r\n0=C:\\a.bmp\r\n1=C:\\あいう.bmp\r\n3=C:\\d.bmp\r\n壁紙番号=0\r\n");
  DialogSession dialog(harness);
  const std::vector<std::string> expected = {"C:\\a.bmp", "C:\\あいう.bmp"};
  EXPECT_EQ(dialog["lstKabe"].items, expected);
  EXPECT_TRUE(dialog["lstKabe"].visible);
  // The widest item, 13 bytes in code page 932 at 6 pixels (90 twips) each, plus 100 twips.
  EXPECT_EQ(dialog.Platform().DialogWindow().HorizontalExtent("lstKabe"), 85);
}

TEST(FormLoad, a_wallpaper_entry_cut_at_255_bytes_is_listed_without_the_blank_the_cut_leaves) {
  SimHarness harness;
  const std::string kept = "C:\\" + std::string(251, 'w');
  harness.WriteSettings("[壁紙]\r\n0=" + kept + " tail.bmp\r\n1=C:\\b.bmp\r\n");
  DialogSession dialog(harness);
  const std::vector<std::string> expected = {kept, "C:\\b.bmp"};
  EXPECT_EQ(dialog["lstKabe"].items, expected);
}

TEST(FormLoad, a_custom_folder_opens_in_custom_mode_with_its_lists) {
  // The drive letter is found in the drive list whatever its case; the folder shown is the
  // current folder as the system gives it back, with a capital.
  for (const char* folder : {"C:\\pics\\", "c:\\pics\\"}) {
    SimHarness harness;
    std::filesystem::create_directories(harness.DriveC() / "pics" / "sub");
    testing::WritePicture(harness.DriveC() / "pics" / "one.gif", 4, 4);
    testing::WritePicture(harness.DriveC() / "pics" / "two.jpg", 4, 4);
    harness.WriteSettings(std::string("[Velmo5]\r\nフォルダのパス=") + folder + "\r\n拡張子=gif\r\n");
    DialogSession dialog(harness);
    EXPECT_TRUE(dialog.Messages().empty()) << folder;
    EXPECT_EQ(dialog.SelectedOption("Frame1"), "Option2") << folder;
    EXPECT_FALSE(dialog["Text2"].visible) << folder;
    EXPECT_FALSE(dialog["Label4"].visible) << folder;
    EXPECT_TRUE(dialog["Drive1"].visible) << folder;
    EXPECT_TRUE(dialog["lstDir"].visible) << folder;
    EXPECT_EQ(dialog["Drive1"].index, 0) << folder;
    EXPECT_EQ(dialog["Text1"].text, "C:\\pics\\") << folder;
    EXPECT_EQ(dialog["File2"].items, std::vector<std::string>{"one.gif"}) << folder;
    const std::vector<std::string> folders = {".", "..", "sub"};
    EXPECT_EQ(dialog["lstDir"].items, folders) << folder;
  }
}

}  // namespace
}  // namespace velmo
