// Every way a saver run ends gives the system back its state: the saver-running flag cleared and
// the cursor display counter where that ending leaves it.
#include <gtest/gtest.h>

#include <fstream>

#include "support/sim_harness.h"
#include "support/test_pictures.h"

namespace velmo {
namespace {

using testing::Field;
using testing::PathSection;
using testing::SimHarness;

TEST(SaverRunEndings, every_end_restores_the_flag_and_the_cursor) {
  struct Case {
    const char* name;
    std::string settings;
    const char* script;
    int cursor_counter;  // from 0 at the start
  };
  SimHarness layout;
  const std::string pictures = PathSection(layout, {{"a.bmp", 8, 8}});
  const Case cases[] = {
      {"a key", "[Velmo5]\r\n表示時間=0\r\n" + pictures, "at 300 key\n", 0},
      {"a click during an erase", "[Velmo5]\r\n画像処理=2\r\n" + pictures, "at 3050 click\n", 0},
      {"a mouse move", "[Velmo5]\r\n" + pictures, "at 10 move 1 1\nat 20 move 2 2\n", 0},
      {"giving up", "[Velmo5]\r\n[path]\r\n0=C:\\nothing.bmp\r\n", "", 1},
      {"the error path", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=0\r\n", "", 0},
      {"the paint-failure exit", "[Velmo5]\r\n拡張子=mov\r\n[path]\r\n0=C:\\none.avi\r\n", "", 0},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    std::filesystem::copy(layout.SettingsFolder() / "a.bmp", harness.SettingsFolder() / "a.bmp");
    harness.WriteSettings(c.settings);
    harness.Script(c.script);
    harness.Run("/S");
    EXPECT_FALSE(harness.Desktop().saver_running) << c.name;
    EXPECT_EQ(harness.Desktop().cursor_counter, c.cursor_counter) << c.name;
    const std::vector<std::string> flags = harness.trace.Lines("SetSaverRunning");
    ASSERT_FALSE(flags.empty()) << c.name;
    EXPECT_EQ(Field(flags.back(), "running"), "false") << c.name;
    EXPECT_EQ(Field(harness.trace.lines.back(), "op"), "Exit") << c.name;
  }
}

TEST(SaverRunEndings, broken_pictures_are_skipped_and_never_crash_the_saver) {
  SimHarness harness;
  const std::filesystem::path zzz = harness.SettingsFolder();
  std::ofstream(zzz / "empty.jpg", std::ios::binary);
  std::ofstream(zzz / "text.gif", std::ios::binary) << "this is no picture";
  std::filesystem::create_directory(zzz / "folder.bmp");
  // A BMP header that claims 60000 x 60000 pixels with no pixel data behind it.
  std::string huge(54, '\0');
  huge[0] = 'B';
  huge[1] = 'M';
  huge[10] = 54;
  huge[14] = 40;
  const auto put32 = [&](int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) huge[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put32(18, 60000);
  put32(22, 60000);
  huge[26] = 1;
  huge[28] = 24;
  std::ofstream(zzz / "huge.bmp", std::ios::binary) << huge;
  testing::WritePicture(zzz / "good.bmp", 8, 8);
  harness.WriteSettings("[Velmo5]\r\n表示時間=0\r\n[path]\r\n0=C:\\velmo\\zzz\\empty.jpg\r\n1=C:\\velmo\\zzz\\text.gif\r\n"
                        "2=C:\\velmo\\zzz\\folder.bmp\r\n3=C:\\velmo\\zzz\\huge.bmp\r\n4=C:\\velmo\\zzz\\good.bmp\r\n"
                        "5=C:\\velmo\\zzz\\movie.avi\r\n");
  // The good picture is painted at 0 and 100 ms; the key ends the run after the second.
  harness.Script("at 150 key\n");
  harness.Run("/S");
  std::vector<std::string> results;
  for (const std::string& line : harness.trace.Lines("ReadPicture")) {
    const std::string path = *Field(line, "path");
    results.push_back(path.substr(path.rfind('\\') + 1) + " " + *Field(line, "ok"));
  }
  const std::vector<std::string> expected = {"empty.jpg false", "text.gif false", "folder.bmp false", "huge.bmp false",
                                             "good.bmp true",   "movie.avi false", "empty.jpg false", "text.gif false",
                                             "folder.bmp false", "huge.bmp false", "good.bmp true"};
  EXPECT_EQ(results, expected);
}

}  // namespace
}  // namespace velmo
