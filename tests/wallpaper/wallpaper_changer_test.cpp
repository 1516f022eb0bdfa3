// The wallpaper changer: the rotation index, the registry value and the wallpaper call, and the
// list's buttons.
#include <gtest/gtest.h>

#include "support/dialog_session.h"
#include "wallpaper/wallpaper_changer.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::Field;
using testing::SimHarness;

const char* const kThreeWallpapers = "[壁紙]\r\n0=C:\\w0.bmp\r\n1=C:\\w1.bmp\r\n2=C:\\w2.bmp\r\n";

std::vector<std::string> IndexWrites(const SimHarness& harness) {
  std::vector<std::string> values;
  for (const std::string& line : harness.trace.Lines("WriteSetting")) {
    if (Field(line, "key") == "壁紙番号") values.push_back(*Field(line, "value"));
  }
  return values;
}

TEST(WallpaperChanger, each_opening_with_save_moves_the_index_one_entry_on_and_wraps) {
  SimHarness harness;
  harness.WriteSettings(std::string(kThreeWallpapers) + "壁紙番号=1\r\n");
  const std::pair<const char*, const char*> openings[] = {{"2", "C:\\w2.bmp"}, {"0", "C:\\w0.bmp"}, {"1", "C:\\w1.bmp"}};
  for (const auto& [stored, wallpaper] : openings) {
    DialogSession dialog(harness);
    EXPECT_FALSE(dialog.Platform().Wallpaper().Path()) << "a wallpaper was set before SAVE";
    dialog.Click("cmdSAVE");
    // A second SAVE in the same opening stores the same index again.
    dialog.Click("cmdSAVE");
    EXPECT_EQ(IndexWrites(harness), (std::vector<std::string>{"0", stored, "0", stored}));
    EXPECT_EQ(dialog.Platform().Wallpaper().Path(), std::optional<std::string>(wallpaper)) << "stored " << stored;
  }
}

TEST(WallpaperChanger, save_writes_the_tiling_value_then_sets_the_wallpaper) {
  SimHarness harness;
  harness.WriteSettings(std::string(kThreeWallpapers) + "壁紙番号=0\r\n");
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  const std::optional<sim::RegistryValue> tile =
      dialog.Platform().Registry().Value(RegistryRoot::kCurrentUser, "Control Panel\\Desktop", "TileWallpaper");
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->type, sim::kRegistryStringType);
  EXPECT_EQ(tile->bytes, std::string("0\0", 2));
  const std::vector<std::string> registry = harness.trace.Lines("WriteRegValue");
  ASSERT_EQ(registry.size(), 1u);
  EXPECT_EQ(Field(registry[0], "root"), "HKEY_CURRENT_USER");
  EXPECT_EQ(Field(registry[0], "key"), "Control Panel\\Desktop");
  EXPECT_EQ(Field(registry[0], "name"), "TileWallpaper");
  EXPECT_EQ(Field(registry[0], "value"), "0");
  EXPECT_EQ(Field(registry[0], "bytes"), "2");
  const std::vector<std::string> ops = harness.trace.Ops();
  const auto written = std::find(ops.begin(), ops.end(), "WriteRegValue");
  ASSERT_NE(written, ops.end());
  EXPECT_EQ(*(written + 1), "SetWallpaper");
  EXPECT_EQ(Field(harness.trace.Lines("SetWallpaper")[0], "path"), "C:\\w1.bmp");
  // The stored index is the advanced one, written after "0" for the switch.
  EXPECT_EQ(IndexWrites(harness), (std::vector<std::string>{"0", "1"}));
}

TEST(WallpaperChanger, without_the_desktop_key_the_wallpaper_is_still_set) {
  SimHarness harness;
  harness.options.registry_without_desktop_key = true;
  harness.WriteSettings(std::string(kThreeWallpapers) + "壁紙番号=2\r\n");
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  EXPECT_FALSE(dialog.Platform().Registry().Value(RegistryRoot::kCurrentUser, "Control Panel\\Desktop", "TileWallpaper"));
  EXPECT_EQ(Field(harness.trace.Lines("WriteRegValue").at(0), "bytes"), "null");
  EXPECT_EQ(dialog.Platform().Wallpaper().Path(), std::optional<std::string>("C:\\w0.bmp"));
}

TEST(WallpaperChanger, with_the_changer_off_save_writes_off_and_sets_no_wallpaper) {
  SimHarness harness;
  DialogSession dialog(harness);
  dialog.Click("cmdSAVE");
  EXPECT_TRUE(harness.trace.Lines("SetWallpaper").empty());
  EXPECT_TRUE(harness.trace.Lines("WriteRegValue").empty());
  EXPECT_FALSE(dialog.Platform().Wallpaper().Path());
}

TEST(WallpaperChanger, off_in_capitals_turns_the_changer_on_and_is_written_back) {
  SimHarness harness;
  harness.WriteSettings(std::string(kThreeWallpapers) + "壁紙番号=OFF\r\n");
  DialogSession dialog(harness);
  ASSERT_EQ(dialog.SelectedOption("Frame9"), "OptKabeOn");
  dialog.Click("cmdSAVE");
  EXPECT_EQ(IndexWrites(harness), (std::vector<std::string>{"0", "OFF"}));
  EXPECT_EQ(harness.trace.Lines("SetWallpaper").size(), 1u);
}

TEST(WallpaperChanger, register_adds_the_chosen_file_and_cancel_adds_nothing) {
  SimHarness harness;
  harness.WriteSettings(std::string(kThreeWallpapers) + "壁紙番号=0\r\n");
  DialogSession cancelled(harness);
  cancelled.Click("cmdToroku");
  EXPECT_EQ(cancelled["lstKabe"].items.size(), 3u);
  EXPECT_EQ(harness.trace.Lines("HorizontalExtent").size(), 2u) << "the extent is recomputed after a cancel too";
  const std::vector<OpenFileRequest>& requests = cancelled.Platform().OpenFileDialog().Requests();
  ASSERT_EQ(requests.size(), 1u);
  using namespace std::string_literals;
  EXPECT_EQ(requests[0].filter, "ﾋﾞｯﾄﾏｯﾌﾟ(*.BMP)\0*.bmp\0全てのﾌｧｲﾙ(*.*)\0*.*\0"s);
  EXPECT_EQ(requests[0].title, "ファイルの登録");
  EXPECT_EQ(requests[0].flags, 530436u);
  EXPECT_EQ(requests[0].file_buffer_characters, 256);
  EXPECT_EQ(requests[0].title_buffer_characters, 256);
  EXPECT_EQ(requests[0].filter_index, 1);
  EXPECT_EQ(requests[0].initial_folder, "C:\\velmo\\zzz");

  harness.Script("at 0 answer-open C:\\velmo\\new.bmp\n");
  DialogSession chosen(harness);
  chosen.Click("cmdToroku");
  EXPECT_EQ(chosen["lstKabe"].items.back(), "C:\\velmo\\new.bmp");
  EXPECT_EQ(chosen.Platform().OpenFileDialog().Requests().size(), 1u) << "one dialog a click";
}

TEST(WallpaperChanger, a_dot_removes_the_selected_items) {
  SimHarness harness;
  harness.WriteSettings(std::string(kThreeWallpapers) + "壁紙番号=0\r\n");
  DialogSession dialog(harness);
  dialog.Select("lstKabe", 0);
  dialog.Select("lstKabe", 2);
  dialog.Type("lstKabe", 'a');
  EXPECT_EQ(dialog["lstKabe"].items.size(), 3u);
  dialog.Type("lstKabe", '.');
  EXPECT_EQ(dialog["lstKabe"].items, std::vector<std::string>{"C:\\w1.bmp"});
  dialog.Click("cmdSakujo");
  EXPECT_EQ(dialog["lstKabe"].items.size(), 1u) << "with nothing selected nothing is removed";
}

}  // namespace
}  // namespace velmo
