// Every way the program ends, on the simulated desktop with the real settings dialog: the
// saver-running flag is cleared, the cursor counter stands where that ending leaves it, and
// only the windows the program leaves on purpose are still there when it ends.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sim/demo/avi_writer.h"
#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::PathSection;
using testing::SimHarness;

struct ExitPath {
  const char* name;
  const char* command_line;
  std::string settings;
  const char* script;
  // The cursor display counter at the end, from 0 at the start: the saver window's creation
  // lowers it and its closing raises it; the messages of the error paths and OK raise it too.
  int cursor_counter;
  std::vector<std::string> windows_left;  // the program's windows still open when it ends
};

std::vector<std::string> OurWindows(sim::SimDesktop& desktop) {
  std::vector<std::string> names;
  for (const sim::TopLevelWindow& window : desktop.Windows()) {
    if (!window.name.empty()) names.push_back(window.name);
  }
  return names;
}

TEST(ExitPaths, every_end_gives_the_system_back_its_state) {
  SimHarness layout;
  const std::string pictures = PathSection(layout, {{"a.bmp", 8, 8}});
  const sim::RgbImage frame{16, 12, std::vector<std::uint8_t>(16 * 12 * 3, 80)};
  const std::string movie = sim::EncodeUncompressedAvi(std::vector<sim::RgbImage>(30, frame), 10);
  const std::string bad_start = "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=0\r\n";
  const ExitPath paths[] = {
      {"/S, a key in the still wait", "/S", "[Velmo5]\r\n表示時間=5000\r\n" + pictures, "at 1000 key\n", 0, {}},
      {"/S, a key between plain pictures", "/S", "[Velmo5]\r\n表示時間=0\r\n" + pictures, "at 300 key\n", 0, {}},
      {"/S, a click in an erase step", "/S", "[Velmo5]\r\n画像処理=1\r\n" + pictures, "at 3000 click\n", 0, {}},
      {"/S, a mouse move in a surround step", "/S", "[Velmo5]\r\n画像処理=2\r\n" + pictures,
       "at 10 move 1 1\nat 3100 move 2 2\n", 0, {}},
      {"/S, a click in a surround step", "/S", "[Velmo5]\r\n画像処理=2\r\n" + pictures, "at 3050 click\n", 0, {}},
      {"/S, a mouse move before the first erase", "/S", "[Velmo5]\r\n" + pictures, "at 10 move 1 1\nat 20 move 2 2\n",
       0, {}},
      {"/S, a key during a movie", "/S", "[Velmo5]\r\n拡張子=mov\r\n[path]\r\n0=C:\\velmo\\zzz\\m.avi\r\n",
       "at 500 key\n", 0, {}},
      {"/S, giving up, then OK", "/S", "[Velmo5]\r\n[path]\r\n0=C:\\nothing.bmp\r\n", "at 100 click cmdOK\n", 2, {}},
      {"/S, giving up, then the close box", "/S", "[Velmo5]\r\n[path]\r\n0=C:\\nothing.bmp\r\n", "at 100 close\n", 1, {}},
      {"/S, the error path before the window, then OK", "/S", "[Velmo5]\r\n画像処理=abc\r\n", "at 100 click cmdOK\n", 2, {}},
      {"/S, the error path after the window, then OK", "/S", bad_start, "at 100 click cmdOK\n", 1, {"frmMain"}},
      {"/S, the error path after the window, then the close box", "/S", bad_start, "at 100 close\n", 0, {"frmMain"}},
      {"/S, the paint-failure exit", "/S", "[Velmo5]\r\n拡張子=mov\r\n[path]\r\n0=C:\\none.avi\r\n", "", 0, {"frmMain"}},
      {"/C, OK", "/C", "", "at 100 click cmdOK\n", 1, {}},
      {"/C, the close box", "/C", "", "at 100 close\n", 0, {}},
      {"no command line, OK", "", "", "at 100 click cmdOK\n", 1, {}},
      {"/A", "/A", "", "", 1, {}},
      {"/P 1234", "/P 1234", "", "", 0, {}},
  };
  for (const ExitPath& path : paths) {
    SimHarness harness;
    std::filesystem::copy(layout.SettingsFolder() / "a.bmp", harness.SettingsFolder() / "a.bmp");
    std::ofstream(harness.SettingsFolder() / "m.avi", std::ios::binary) << movie;
    harness.WriteSettings(path.settings);
    harness.Script(path.script);
    const sim::RunOutcome outcome = harness.RunWithDialog(path.command_line);
    EXPECT_EQ(outcome.end, sim::RunEnd::kExit) << path.name;
    EXPECT_FALSE(harness.Desktop().saver_running) << path.name;
    const std::vector<std::string> flags = harness.trace.Lines("SetSaverRunning");
    if (!flags.empty()) {
      EXPECT_EQ(Field(flags.back(), "running"), "false") << path.name;
    }
    EXPECT_EQ(harness.Desktop().cursor_counter, path.cursor_counter) << path.name;
    EXPECT_EQ(OurWindows(harness.Desktop()), path.windows_left) << path.name;
    EXPECT_EQ(Field(harness.trace.lines.back(), "op"), "Exit") << path.name;
  }
}

}  // namespace
}  // namespace velmo
