// SAVE: what it writes and in which order, the checks of the number boxes with their messages,
// the file list, and a save that does not reach the disk.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <tuple>

#include "startup/start_up.h"
#include "support/cp932_name_cases.h"
#include "support/dialog_session.h"
#include "support/test_pictures.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::Field;
using testing::SimHarness;

using Write = std::tuple<std::string, std::string, std::string>;

std::vector<Write> Writes(const SimHarness& harness) {
  std::vector<Write> writes;
  for (const std::string& line : harness.trace.Lines("WriteSetting")) {
    writes.emplace_back(*Field(line, "section"), *Field(line, "key"), *Field(line, "value"));
  }
  return writes;
}

TEST(Save, writes_every_setting_in_its_order) {
  SimHarness harness;
  testing::WritePicture(harness.SettingsFolder() / "b.jpg", 2, 2);
  testing::WritePicture(harness.SettingsFolder() / "a.gif", 2, 2);
  DialogSession dialog(harness);
  dialog.Click("Option8");
  dialog.Select("Combo1", 2);
  dialog.Click("OptsH");
  dialog.Set("txtSeishi", "4500");
  dialog.Click("cmdSAVE");
  const std::vector<Write> expected = {
      {"Velmo5", "フォルダのパス", "標準"},
      {"Velmo5", "画像フォルダ", "zzz"},
      {"Velmo5", "拡張子", "bjg"},
      {"Velmo5", "マウス", "無視"},
      {"Velmo5", "画像処理", "2"},
      {"Velmo5", "Movie Size", "Half"},
      {"Velmo5", "表示時間", "4500"},
      {"Mode1", "時間間隔", "500"},
      {"Mode1", "線の太さ", "2"},
      {"Mode1", "線引き回数", "7"},
      {"Mode1", "停止時間", "200"},
      {"Mode2", "時間間隔", "10"},
      {"path", "0", "C:\\velmo\\zzz\\a.gif"},
      {"path", "1", "C:\\velmo\\zzz\\b.jpg"},
      {"path", "2", ""},
      {"壁紙", "0", ""},
      {"壁紙", "壁紙番号", "off"},
  };
  EXPECT_EQ(Writes(harness), expected);
  for (const std::string& line : harness.trace.Lines("WriteSetting")) EXPECT_EQ(Field(line, "ok"), "true");
  EXPECT_TRUE(harness.trace.Lines("SetWallpaper").empty());
  EXPECT_EQ(dialog["lblSeishiAns"].text, "4.5 秒");
  // What SAVE wrote is what the next start reads.
  const std::optional<RuntimeState> next = harness.RunStartUp("/S");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->mouse_mode, 1);
  EXPECT_EQ(next->effect_mode, "2");
  EXPECT_EQ(next->movie_size, "Half");
  EXPECT_EQ(next->still_time, 4500);
  EXPECT_EQ(next->current_file, "C:\\velmo\\zzz\\a.gif");
}

// Each option, and each item of the effect list, chosen in a dialog opened on another choice.
TEST(Save, each_choice_is_written_as_its_word) {
  struct Case {
    const char* stored;   // the choice the dialog opens with, in section "Velmo5"
    const char* control;  // the option clicked, or Combo1
    int item;             // the item of Combo1 selected
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"拡張子=gif", "Option3", 0, "拡張子", "bjg"},
      {"", "Option4", 0, "拡張子", "bmp"},
      {"", "Option5", 0, "拡張子", "jpg"},
      {"", "Option6", 0, "拡張子", "gif"},
      {"", "optMov", 0, "拡張子", "mov"},
      {"マウス=無視", "Option7", 0, "マウス", "感知"},
      {"", "Option8", 0, "マウス", "無視"},
      {"画像処理=1", "Combo1", 0, "画像処理", "0"},
      {"", "Combo1", 1, "画像処理", "1"},
      {"", "Combo1", 2, "画像処理", "2"},
      {"", "Combo1", 3, "画像処理", "99"},
      {"Movie Size=Full", "OptsO", 0, "Movie Size", "Original"},
      {"", "OptsD", 0, "Movie Size", "Double"},
      {"", "Opts16", 0, "Movie Size", "1/16"},
      {"", "Opts4", 0, "Movie Size", "1/4"},
      {"", "OptsH", 0, "Movie Size", "Half"},
      {"", "OptsF", 0, "Movie Size", "Full"},
  };
  for (const Case& c : cases) {
    const std::string choice = std::string(c.control) + (std::string(c.control) == "Combo1" ? " item " + std::to_string(c.item) : "");
    SimHarness harness;
    harness.WriteSettings(std::string("[Velmo5]\r\n") + c.stored + "\r\n");
    DialogSession dialog(harness);
    if (std::string(c.control) == "Combo1") {
      ASSERT_NE(dialog["Combo1"].index, c.item) << choice << " was chosen already";
      dialog.Select("Combo1", c.item);
    } else {
      ASSERT_FALSE(dialog[c.control].value) << choice << " was chosen already";
      dialog.Click(c.control);
      ASSERT_TRUE(dialog[c.control].value) << choice << " was not chosen by the click";
    }
    dialog.Click("cmdSAVE");
    std::vector<std::string> written;
    for (const auto& [section, key, value] : Writes(harness)) {
      if (section == "Velmo5" && key == c.key) written.push_back(value);
    }
    EXPECT_EQ(written, std::vector<std::string>{c.value}) << choice;
  }
}

struct Check {
  const char* box;
  std::string typed;
  std::vector<std::string> messages;
  const char* box_after;
  const char* label_after = nullptr;  // for the four boxes with an answer label
};

struct NumberBox {
  const char* section;
  const char* key;
  const char* label;
};

const std::map<std::string, NumberBox> kNumberBoxes = {
    {"txtSeishi", {"Velmo5", "表示時間", "lblSeishiAns"}},
    {"txtSenJikankaku", {"Mode1", "時間間隔", "lblSenJikankakuAns"}},
    {"txtSenHutosa", {"Mode1", "線の太さ", nullptr}},
    {"txtSenKaisu", {"Mode1", "線引き回数", nullptr}},
    {"txtSenTeishi", {"Mode1", "停止時間", "lblSenTeishiAns"}},
    {"txtKakomiSpd", {"Mode2", "時間間隔", "lblKakomiSpdAns"}},
};

// Whether the settings file holds the line key=value in that section.
bool FileHolds(const std::string& bytes, const std::string& section, const std::string& key, const std::string& value) {
  const std::size_t start = bytes.find(testing::ToCp932("[" + section + "]\r\n"));
  if (start == std::string::npos) return false;
  const std::size_t end = bytes.find("\r\n[", start);
  const std::size_t line = bytes.find("\r\n" + testing::ToCp932(key + "=" + value) + "\r\n", start);
  return line != std::string::npos && line < end;
}

const char* const kNotANumber = "半角数字のみ受け付けております｡";
const char* const kTooLarge = "あまり大きい数値はお勧めできません。";
const char* const kSlow = "画像の展開がとても遅くなります。覚悟して下さい。";

TEST(Save, checks_each_number_box_with_its_messages) {
  const Check checks[] = {
      {"txtSeishi", "abc", {kNotANumber}, "3000", "3 秒"},
      {"txtSeishi", "70000", {kTooLarge, "やっぱり、６００００より上は認められません。却下します。"}, "60000", "60 秒"},
      {"txtSeishi", "30000", {}, "30000", "30 秒"},
      {"txtSeishi", "30001", {kTooLarge}, "30001", "30.001 秒"},
      {"txtSeishi", "60000", {kTooLarge}, "60000", "60 秒"},
      {"txtSeishi", "60001", {kTooLarge, "やっぱり、６００００より上は認められません。却下します。"}, "60000", "60 秒"},
      {"txtSeishi", " 250 ", {}, "250", "0.25 秒"},
      {"txtSeishi", "", {kNotANumber}, "3000", "3 秒"},
      {"txtSeishi", "   ", {kNotANumber}, "3000", "3 秒"},
      {"txtSeishi", "１２３", {kNotANumber}, "3000", "3 秒"},
      {"txtSeishi", "1e5", {kNotANumber}, "3000", "3 秒"},
      {"txtSeishi", "-", {kNotANumber}, "3000", "3 秒"},
      {"txtSeishi", "-300", {}, "-300", "-0.3 秒"},
      {"txtSeishi", "2.5", {}, "2.5", "0.0025 秒"},
      {"txtSeishi", std::string(300, '9'), {kTooLarge, "やっぱり、６００００より上は認められません。却下します。"}, "60000", "60 秒"},
      {"txtSenJikankaku", "3000", {}, "3000", "3 秒"},
      {"txtSenJikankaku", "3001", {kTooLarge}, "3001", "3.001 秒"},
      {"txtSenJikankaku", "10000", {kTooLarge}, "10000", "10 秒"},
      {"txtSenJikankaku", "10001", {kTooLarge, "やっぱり、１００００より上は認められません。却下します。"}, "10000", "10 秒"},
      {"txtSenHutosa", "0", {"１が最小値です。"}, "1"},
      {"txtSenHutosa", "1", {}, "1"},
      {"txtSenHutosa", "16", {}, "16"},
      {"txtSenHutosa", "17", {"１６が最大値です。"}, "16"},
      {"txtSenHutosa", "0.5", {"１が最小値です。"}, "1"},
      {"txtSenHutosa", "20", {"１６が最大値です。"}, "16"},
      {"txtSenHutosa", "x", {kNotANumber}, "2"},
      {"txtSenKaisu", "0", {}, "0"},
      {"txtSenKaisu", "-3", {}, "-3"},
      {"txtSenKaisu", "7", {}, "7"},
      {"txtSenKaisu", "8", {"７が最大値です。"}, "7"},
      {"txtSenTeishi", "10000", {}, "10000", "10 秒"},
      {"txtSenTeishi", "10001", {kTooLarge}, "10001", "10.001 秒"},
      {"txtSenTeishi", "60000", {kTooLarge}, "60000", "60 秒"},
      {"txtSenTeishi", "60001", {kTooLarge, "やっぱり、６００００より上は認められません。却下します。"}, "60000", "60 秒"},
      {"txtSenTeishi", "q", {kNotANumber}, "2000", "2 秒"},
      {"txtKakomiSpd", "100", {}, "100", "0.1 秒"},
      {"txtKakomiSpd", "101", {kSlow}, "101", "0.101 秒"},
      {"txtKakomiSpd", "500", {kSlow}, "500", "0.5 秒"},
      {"txtKakomiSpd", "1000", {kSlow}, "1000", "1 秒"},
      {"txtKakomiSpd", "1001", {kSlow, "やっぱり、１０００より上は認められません。却下します。"}, "1000", "1 秒"},
  };
  for (const Check& check : checks) {
    SimHarness harness;
    DialogSession dialog(harness);
    dialog.Set(check.box, check.typed);
    dialog.Click("cmdSAVE");
    const std::string context = std::string(check.box) + " = [" + check.typed + "]";
    EXPECT_EQ(dialog.Messages(), check.messages) << context;
    EXPECT_EQ(dialog[check.box].text, check.box_after) << context;
    // The checked text is what is written, and what the file then holds.
    const NumberBox& box = kNumberBoxes.at(check.box);
    std::vector<std::string> written;
    for (const auto& [section, key, value] : Writes(harness)) {
      if (section == box.section && key == box.key) written.push_back(value);
    }
    EXPECT_EQ(written, std::vector<std::string>{check.box_after}) << context;
    EXPECT_TRUE(FileHolds(harness.SettingsBytes(), box.section, box.key, check.box_after)) << context;
    if (box.label != nullptr) {
      ASSERT_NE(check.label_after, nullptr) << context << ": the row gives no label";
      EXPECT_EQ(dialog[box.label].text, check.label_after) << context;
    }
  }
}

std::vector<Write> PathWrites(const SimHarness& harness) {
  std::vector<Write> path_writes;
  for (const Write& write : Writes(harness)) {
    if (std::get<0>(write) == "path") path_writes.push_back(write);
  }
  return path_writes;
}

TEST(Save, standard_mode_prefixes_the_names_with_the_named_folder) {
  SimHarness harness;
  testing::WritePicture(harness.SettingsFolder() / "s.bmp", 2, 2);
  // An earlier, longer list stays behind the new end mark.
  harness.WriteSettings("[path]\r\n0=old0\r\n1=old1\r\n2=old2\r\n3=old3\r\n4=old4\r\n");
  DialogSession dialog(harness);
  dialog.Set("Text2", "pics");
  dialog.Click("cmdSAVE");
  const std::vector<Write> expected = {{"path", "0", "C:\\velmo\\pics\\s.bmp"}, {"path", "1", ""}};
  EXPECT_EQ(PathWrites(harness), expected);
  EXPECT_EQ(dialog["Text1"].text, "C:\\velmo\\pics\\");
  EXPECT_NE(harness.SettingsBytes().find("4=old4"), std::string::npos);
  const std::vector<Write> writes = Writes(harness);
  EXPECT_NE(std::find(writes.begin(), writes.end(), Write{"Velmo5", "画像フォルダ", "pics"}), writes.end());
}

TEST(Save, custom_mode_prefixes_the_names_with_the_folder_text) {
  SimHarness harness;
  std::filesystem::create_directories(harness.DriveC() / "shots");
  for (const char* name : {"x.bmp", "y.bmp", "z.bmp"}) testing::WritePicture(harness.DriveC() / "shots" / name, 2, 2);
  harness.WriteSettings("[Velmo5]\r\nフォルダのパス=C:\\shots\\\r\n");
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  const std::vector<Write> expected = {{"path", "0", "C:\\shots\\x.bmp"}, {"path", "1", "C:\\shots\\y.bmp"},
                                       {"path", "2", "C:\\shots\\z.bmp"}, {"path", "3", ""}};
  EXPECT_EQ(PathWrites(harness), expected);
  const std::vector<Write> writes = Writes(harness);
  EXPECT_NE(std::find(writes.begin(), writes.end(), Write{"Velmo5", "フォルダのパス", "C:\\shots\\"}), writes.end());
}

TEST(Save, a_name_without_a_code_page_932_form_is_listed_and_saved_with_question_marks) {
  SimHarness harness;
  testing::WritePicture(harness.SettingsFolder() / "\xF0\x9F\x98\x80.bmp", 2, 2);
  testing::WritePicture(harness.SettingsFolder() / "日本.bmp", 2, 2);
  DialogSession dialog(harness);
  EXPECT_EQ(dialog["File2"].items.size(), 2u);
  dialog.Click("cmdSAVE");
  const std::string bytes = harness.SettingsBytes();
  EXPECT_NE(bytes.find(testing::ToCp932("0=C:\\velmo\\zzz\\日本.bmp")), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("1=C:\\velmo\\zzz\\?.bmp"), std::string::npos) << bytes;
}

TEST(Save, a_name_with_only_a_best_fit_in_code_page_932_is_saved_as_windows_converts_it) {
  SimHarness harness;
  for (const testing::Cp932NameCase& c : testing::kCp932NameCases) {
    testing::WritePicture(harness.SettingsFolder() / (std::string("n") + c.character + ".bmp"), 2, 2);
  }
  DialogSession dialog(harness);
  ASSERT_EQ(dialog["File2"].items.size(), std::size(testing::kCp932NameCases));
  dialog.Click("cmdSAVE");
  const std::string bytes = harness.SettingsBytes();
  const std::vector<std::string>& listed = dialog["File2"].items;
  for (const testing::Cp932NameCase& c : testing::kCp932NameCases) {
    const std::string name = std::string("n") + c.character + ".bmp";
    const auto index = std::find(listed.begin(), listed.end(), name) - listed.begin();
    const std::string entry = "\r\n" + std::to_string(index) + "=C:\\velmo\\zzz\\n" + c.bytes + ".bmp\r\n";
    EXPECT_NE(bytes.find(entry), std::string::npos) << c.what << ": no entry " << entry;
  }
}

TEST(Save, a_name_the_file_cannot_hold_is_saved_by_its_short_name_where_the_volume_keeps_one) {
  SimHarness harness;
  harness.options.short_names = {{"a〜b.bmp", "AB~1.BMP"}, {"c～d.bmp", "CD~1.BMP"}};
  for (const char* name : {"a〜b.bmp", "c～d.bmp", "e〜f.bmp"}) {
    testing::WritePicture(harness.SettingsFolder() / name, 2, 2);
  }
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  const std::vector<Write> expected = {{"path", "0", "C:\\velmo\\zzz\\AB~1.BMP"},
                                       {"path", "1", "C:\\velmo\\zzz\\c～d.bmp"},
                                       {"path", "2", "C:\\velmo\\zzz\\e〜f.bmp"},
                                       {"path", "3", ""}};
  EXPECT_EQ(PathWrites(harness), expected) << "a name held exactly keeps its long form; one with no short name its own";
  EXPECT_NE(harness.SettingsBytes().find("2=C:\\velmo\\zzz\\e?f.bmp\r\n"), std::string::npos);
}

TEST(Save, an_empty_file_list_leaves_entry_zero_empty) {
  SimHarness harness;
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  EXPECT_EQ(PathWrites(harness), (std::vector<Write>{Write{"path", "0", ""}}));
}

TEST(Save, a_save_that_cannot_reach_the_disk_says_so_and_keeps_the_file) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n表示時間=1000\r\n");
  std::filesystem::permissions(harness.SettingsFile(), std::filesystem::perms::owner_read);
  const std::string before = harness.SettingsBytes();
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  const std::vector<std::string> expected = {"設定を保存できませんでした。\r\nC:\\velmo\\zzz\\Velmo5.ini"};
  EXPECT_EQ(dialog.Messages(), expected);
  EXPECT_EQ(harness.SettingsBytes(), before);
  for (const std::string& line : harness.trace.Lines("WriteSetting")) EXPECT_EQ(Field(line, "ok"), "false");
}

TEST(Save, a_missing_settings_folder_is_never_created) {
  SimHarness harness;
  std::filesystem::remove_all(harness.SettingsFolder());
  // The standard folder cannot be entered either, so the load fails and the dialog opens again
  // after the error message, browsing the application folder.
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  const std::vector<std::string> expected = {"エラー発生！", "設定を保存できませんでした。\r\nC:\\velmo\\zzz\\Velmo5.ini"};
  EXPECT_EQ(dialog.Messages(), expected);
  EXPECT_FALSE(std::filesystem::exists(harness.SettingsFolder()));
}

TEST(Save, ok_right_after_changes_leaves_the_file_unchanged_and_ends_the_program) {
  SimHarness harness;
  harness.WriteSettings("; hand-written\r\n[Velmo5]\r\n表示時間=1000\r\nunknown = kept\r\n");
  const std::string before = harness.SettingsBytes();
  DialogSession dialog(harness);
  dialog.Click("Option5");
  dialog.Set("txtSeishi", "99");
  EXPECT_TRUE(dialog.ClickOk());
  EXPECT_EQ(harness.SettingsBytes(), before);
  const std::vector<std::string> ops = harness.trace.Ops();
  const std::vector<std::string> tail(ops.end() - 4, ops.end());
  const std::vector<std::string> expected = {"Title", "SetSaverRunning", "SetCursorShown", "Unload"};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(Field(harness.trace.Lines("Title").back(), "title"), "xyz");
}

}  // namespace
}  // namespace velmo
