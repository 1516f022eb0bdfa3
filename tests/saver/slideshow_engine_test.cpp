// The slideshow loop on the simulated desktop: order and wrap of the list, centring, the still
// wait, the plain and no-erase tails, skipping broken files and giving up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "saver/slideshow_engine.h"
#include "support/sim_harness.h"
#include "support/test_pictures.h"

namespace velmo {
namespace {

using testing::Field;
using testing::ListedFile;
using testing::PathSection;
using testing::SimHarness;

std::vector<std::string> ReadPaths(const SimHarness& harness, bool only_ok = false) {
  std::vector<std::string> paths;
  for (const std::string& line : harness.trace.Lines("ReadPicture")) {
    if (only_ok && Field(line, "ok") != "true") continue;
    const std::string path = Field(line, "path").value_or("");
    paths.push_back(path.substr(path.rfind('\\') + 1));
  }
  return paths;
}

std::string Settings(const std::string& main, const std::string& path_section) {
  return "[Velmo5]\r\n" + main + path_section;
}

TEST(SlideshowEngine, shows_the_list_in_order_and_wraps_after_the_last_entry) {
  SimHarness harness;
  harness.WriteSettings(Settings("表示時間=0\r\n", PathSection(harness, {{"a.bmp", 8, 8}, {"b.jpg", 8, 8}, {"c.gif", 8, 8}})));
  harness.Script("at 650 key\n");
  harness.Run("/S");
  const std::vector<std::string> expected = {"a.bmp", "b.jpg", "c.gif", "a.bmp", "b.jpg", "c.gif", "a.bmp"};
  EXPECT_EQ(ReadPaths(harness), expected);
}

TEST(SlideshowEngine, entries_after_a_gap_are_never_shown) {
  SimHarness harness;
  std::string section = PathSection(harness, {{"a.bmp", 8, 8}, {"b.bmp", 8, 8}});
  testing::WritePicture(harness.SettingsFolder() / "d.bmp", 8, 8);
  section += "3=C:\\velmo\\zzz\\d.bmp\r\n";
  harness.WriteSettings(Settings("表示時間=0\r\n", section));
  harness.Script("at 450 key\n");
  harness.Run("/S");
  const std::vector<std::string> expected = {"a.bmp", "b.bmp", "a.bmp", "b.bmp", "a.bmp"};
  EXPECT_EQ(ReadPaths(harness), expected);
}

// Entries 0 to 32768: a picture at every 400th, broken files between them, and another picture
// last. The place in the list goes past 16 bits before the list wraps.
TEST(SlideshowEngine, a_list_of_more_than_32767_entries_is_shown_to_its_end) {
  SimHarness harness;
  testing::WritePicture(harness.SettingsFolder() / "good.bmp", 4, 4);
  testing::WritePicture(harness.SettingsFolder() / "last.bmp", 4, 4);
  std::string section = "[path]\r\n";
  for (int entry = 0; entry <= 32768; ++entry) {
    const char* name = entry == 32768 ? "last.bmp" : entry % 400 == 0 ? "good.bmp" : "gone.bmp";
    section += std::to_string(entry) + "=C:\\velmo\\zzz\\" + name + "\r\n";
  }
  harness.WriteSettings(Settings("表示時間=0\r\n", section));
  // 83 pictures up to the last entry, one a still wait of 100 ms; then entry 0 again.
  harness.Script("at 8450 key\n");
  harness.Run("/S");
  const std::vector<std::string> reads = ReadPaths(harness);
  const auto last = std::find(reads.begin(), reads.end(), "last.bmp");
  ASSERT_NE(last, reads.end()) << "entry 32768 was never read";
  EXPECT_EQ(last - reads.begin(), 32768);
  ASSERT_NE(last + 1, reads.end()) << "the list did not go on after entry 32768";
  EXPECT_EQ(*(last + 1), "good.bmp");
  EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty());
}

TEST(SlideshowEngine, an_entry_cut_at_255_bytes_loses_the_blank_the_cut_leaves_at_its_end) {
  SimHarness harness;
  // 254 bytes, then a blank at byte 255 and a tail beyond the cut: a space, then a tab.
  const std::string first = "C:\\" + std::string(251, 'a');
  const std::string second = "C:\\" + std::string(251, 'b');
  harness.WriteSettings(Settings("表示時間=0\r\n", "[path]\r\n0=" + first + " x.bmp\r\n1=" + second +
                                                      "\tx.bmp\r\n"));
  harness.Script("at 250 key\n");
  harness.Run("/S");
  const std::vector<std::string> lines = harness.trace.Lines("ReadPicture");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Field(lines[0], "path"), first);
  EXPECT_EQ(Field(lines[1], "path"), second);
  EXPECT_EQ(Field(lines[2], "path"), first);
}

TEST(SlideshowEngine, centres_each_picture_from_the_screen_size) {
  struct Case {
    int width;
    int height;
    const char* x;
    const char* y;
  };
  const Case cases[] = {{640, 480, "192", "144"}, {641, 481, "191.5", "144"}, {2000, 1500, "-488", "-366"}};
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(Settings("", PathSection(harness, {{"p.bmp", c.width, c.height}})));
    harness.Script("at 1 key\n");
    harness.Run("/S");
    const std::vector<std::string> draws = harness.trace.Lines("DrawPicture");
    ASSERT_EQ(draws.size(), 1u) << c.width << "x" << c.height;
    EXPECT_EQ(Field(draws[0], "x"), c.x) << c.width << "x" << c.height;
    EXPECT_EQ(Field(draws[0], "y"), c.y) << c.width << "x" << c.height;
  }
}

TEST(SlideshowEngine, still_wait_rounds_up_to_whole_slices_of_100_ms) {
  struct Case {
    const char* still_time;
    int sleeps;
  };
  for (const Case& c : {Case{"0", 1}, Case{"100", 1}, Case{"150", 2}, Case{"3000", 30}, Case{"-250", 3},
                        Case{"60000", 600}}) {
    SimHarness harness;
    harness.WriteSettings(Settings(std::string("画像処理=99\r\n表示時間=") + c.still_time + "\r\n",
                                   PathSection(harness, {{"a.bmp", 4, 4}})));
    harness.Script("at 61000 key\n");
    harness.Run("/S");
    // The sleeps of the first picture: those before the second is drawn.
    std::vector<std::string> sleeps;
    int drawn = 0;
    for (const std::string& line : harness.trace.lines) {
      const std::string op = Field(line, "op").value_or("");
      if (op == "DrawPicture" && ++drawn == 2) break;
      if (op == "Sleep") sleeps.push_back(line);
    }
    ASSERT_EQ(drawn, 2) << "still time " << c.still_time;
    EXPECT_EQ(static_cast<int>(sleeps.size()), c.sleeps) << "still time " << c.still_time;
    for (const std::string& sleep : sleeps) EXPECT_EQ(Field(sleep, "ms"), "100");
  }
}

TEST(SlideshowEngine, plain_effect_clears_after_the_wait_and_no_erase_keeps_the_picture) {
  struct Case {
    const char* effect;
    bool clears;
  };
  for (const Case& c : {Case{"0", true}, Case{"5", true}, Case{"99", false}}) {
    SimHarness harness;
    harness.WriteSettings(Settings(std::string("画像処理=") + c.effect + "\r\n表示時間=0\r\n",
                                   PathSection(harness, {{"a.bmp", 4, 4}})));
    // In the second picture's still wait: the first one's turn is over.
    harness.Script("at 150 key\n");
    harness.Run("/S");
    const std::vector<std::string> ops = harness.trace.Ops();
    const bool cleared = std::find(ops.begin(), ops.end(), "ClearWindow") != ops.end();
    EXPECT_EQ(cleared, c.clears) << "effect " << c.effect;
  }
}

TEST(SlideshowEngine, no_erase_leaves_the_edges_of_a_larger_picture_around_a_smaller_one) {
  SimHarness harness;
  harness.WriteSettings(Settings("画像処理=99\r\n表示時間=0\r\n",
                                 PathSection(harness, {{"big.bmp", 400, 400}, {"small.bmp", 100, 100}})));
  testing::WritePicture(harness.SettingsFolder() / "small.bmp", 100, 100, 0, 0, 250);
  harness.Script("at 150 key\n");
  harness.Run("/S");
  const sim::Framebuffer& screen = harness.Desktop().Screen();
  EXPECT_EQ(screen.Pixel(512, 384)[2], 250) << "the small picture is not on top";
  EXPECT_EQ(screen.Pixel(512 - 150, 384)[0], 200) << "the larger picture's edge is gone";
}

TEST(SlideshowEngine, a_missing_file_is_skipped_without_a_wait_for_it) {
  SimHarness harness;
  harness.WriteSettings(Settings("表示時間=0\r\n",
                                 PathSection(harness, {{"a.bmp", 4, 4}, {"missing.bmp", 0, 0}, {"c.bmp", 4, 4}})));
  harness.Script("at 150 key\n");
  harness.Run("/S");
  const std::vector<std::string> ops = harness.trace.Ops();
  const std::vector<std::string> reads = harness.trace.Lines("ReadPicture");
  ASSERT_GE(reads.size(), 3u);
  EXPECT_EQ(Field(reads[1], "ok"), "false");
  EXPECT_EQ(Field(reads[2], "ok"), "true");
  EXPECT_NE(Field(reads[2], "path")->find("c.bmp"), std::string::npos);
  // The skip reads the next file at once: no sleep between the failed read and the good one.
  const auto failed = std::find(harness.trace.lines.begin(), harness.trace.lines.end(), reads[1]);
  const auto next = std::find(failed, harness.trace.lines.end(), reads[2]);
  for (auto line = failed; line != next; ++line) EXPECT_NE(Field(*line, "op"), "Sleep");
}

TEST(SlideshowEngine, broken_pictures_are_skipped_and_never_crash_the_saver) {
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

TEST(SlideshowEngine, gives_up_at_the_502nd_failure_in_a_row_and_opens_the_dialog) {
  SimHarness harness;
  harness.WriteSettings(Settings("", PathSection(harness, {{"1.bmp", 0, 0}, {"2.bmp", 0, 0}, {"3.bmp", 0, 0},
                                                           {"4.bmp", 0, 0}, {"5.bmp", 0, 0}})));
  harness.Run("/S");
  EXPECT_EQ(harness.trace.Lines("ReadPicture").size(), 502u);
  const std::vector<std::string> messages = harness.trace.Lines("ShowMessage");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Field(messages[0], "text"),
            "画像orムービーファイルがないカモ♪\r\nファイルの入ったフォルダの位置を確かめて下さい。");
  EXPECT_EQ(Field(messages[0], "icon"), "error");
  EXPECT_EQ(harness.dialog.opened, 1);
  const std::vector<std::string> ops = harness.trace.Ops();
  const std::vector<std::string> tail(ops.end() - 9, ops.end());
  const std::vector<std::string> expected = {"SetSaverRunning", "SetCursorShown", "ShowMessage", "Title",
                                             "SetSaverRunning", "SetCursorShown", "Unload", "Exit"};
  EXPECT_EQ(std::vector<std::string>(tail.begin() + 1, tail.end()), expected);
  EXPECT_FALSE(harness.Desktop().saver_running);
}

// Each picture shown starts the count of failures in a row again, so broken files among good ones
// never add up to giving up, however long the run; 501 in a row after a picture are still taken.
TEST(SlideshowEngine, gives_up_only_past_501_failures_since_the_last_picture_shown) {
  struct Case {
    const char* what;
    int broken_after_each_picture;
    std::optional<long long> key_at_ms;  // none: the run goes on until it gives up
    bool gives_up;
  };
  const Case cases[] = {
      {"a broken file after each picture, over 520 pictures", 1, 52'000, false},
      {"four broken files after each picture, over 130 pictures", 4, 13'000, false},
      {"501 broken files after each picture, three times over", 501, 250, false},
      {"502 broken files after the picture", 502, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    const std::filesystem::path zzz = harness.SettingsFolder();
    testing::WritePicture(zzz / "good.bmp", 4, 4);
    std::ofstream(zzz / "broken.jpg", std::ios::binary) << "no picture";
    std::string section = "[path]\r\n0=C:\\velmo\\zzz\\good.bmp\r\n";
    for (int i = 1; i <= c.broken_after_each_picture; ++i) {
      section += std::to_string(i) + (i % 2 == 0 ? "=C:\\velmo\\zzz\\broken.jpg\r\n" : "=C:\\velmo\\zzz\\gone.bmp\r\n");
    }
    harness.WriteSettings(Settings("表示時間=0\r\n", section));
    if (c.key_at_ms) harness.Script("at " + std::to_string(*c.key_at_ms) + " key\n");
    harness.Run("/S");
    const std::vector<std::string> reads = ReadPaths(harness);
    const auto shown = std::count(reads.begin(), reads.end(), "good.bmp");
    const auto failed = static_cast<std::ptrdiff_t>(reads.size()) - shown;
    EXPECT_EQ(harness.trace.Lines("ShowMessage").size(), c.gives_up ? 1u : 0u) << c.what;
    EXPECT_EQ(harness.dialog.opened, c.gives_up ? 1 : 0) << c.what;
    if (c.gives_up) {
      EXPECT_EQ(shown, 1) << c.what;
      EXPECT_EQ(failed, 502) << c.what;
    } else {
      // Long enough that the failures of the whole run, counted without a reset, pass the limit.
      EXPECT_GT(failed, 502) << c.what;
      EXPECT_GT(shown, 2) << c.what;
    }
  }
}

// Performing the failed draw again draws the picture already held, while each skip moves the
// list on: the next picture turn reads the entry after the skipped ones.
TEST(SlideshowEngine, a_draw_that_fails_skips_entries_and_then_draws_the_held_picture) {
  SimHarness harness;
  harness.options.faults = {{sim::FaultyOperation::kDrawPicture, 0, 2}};
  harness.options.until_ms = 50;
  harness.WriteSettings(Settings("画像処理=99\r\n表示時間=0\r\n",
                                 PathSection(harness, {{"a.bmp", 4, 4}, {"b.bmp", 4, 4}, {"c.bmp", 4, 4},
                                                       {"d.bmp", 4, 4}, {"e.bmp", 4, 4}})));
  testing::WritePicture(harness.SettingsFolder() / "a.bmp", 4, 4, 10, 250, 10);
  harness.Run("/S");
  EXPECT_EQ(harness.Desktop().Screen().Pixel(512, 384)[1], 250) << "the held picture a.bmp was not drawn";
  EXPECT_EQ(harness.trace.Lines("DrawPicture").size(), 3u);

  harness.options.until_ms.reset();
  harness.Script("at 350 key\n");
  harness.Run("/S");
  const std::vector<std::string> expected = {"a.bmp", "d.bmp", "e.bmp", "a.bmp"};
  EXPECT_EQ(ReadPaths(harness), expected);
  EXPECT_EQ(harness.trace.Lines("DrawPicture").size(), 6u);
  EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty());
}

TEST(SlideshowEngine, a_draw_that_always_fails_gives_up_at_the_502nd_failure) {
  SimHarness harness;
  harness.options.faults = {{sim::FaultyOperation::kDrawPicture, 0, std::nullopt}};
  harness.WriteSettings(Settings("", PathSection(harness, {{"a.bmp", 4, 4}, {"b.bmp", 4, 4}})));
  harness.Run("/S");
  EXPECT_EQ(harness.trace.Lines("ReadPicture").size(), 1u) << "the failed draw is performed again, not the read";
  EXPECT_EQ(harness.trace.Lines("DrawPicture").size(), 502u);
  const std::vector<std::string> messages = harness.trace.Lines("ShowMessage");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Field(messages[0], "text"),
            "画像orムービーファイルがないカモ♪\r\nファイルの入ったフォルダの位置を確かめて下さい。");
  EXPECT_EQ(harness.dialog.opened, 1);
  EXPECT_EQ(harness.Desktop().FindOurWindow("frmMain"), nullptr);
}

TEST(SlideshowEngine, an_empty_list_gives_up_the_same_way) {
  SimHarness harness;
  harness.Run("/S");
  EXPECT_EQ(harness.trace.Lines("ReadPicture").size(), 502u);
  EXPECT_EQ(harness.dialog.opened, 1);
}

TEST(SlideshowEngine, a_key_during_a_long_still_wait_ends_the_saver_at_once) {
  SimHarness harness;
  harness.WriteSettings(Settings("表示時間=60000\r\n", PathSection(harness, {{"a.bmp", 4, 4}})));
  harness.Script("at 550 key\n");
  harness.Run("/S");
  const std::vector<std::string> unloads = harness.trace.Lines("Unload");
  ASSERT_EQ(unloads.size(), 1u);
  EXPECT_EQ(Field(unloads[0], "t"), "550");
  EXPECT_EQ(harness.trace.Lines("ReadPicture").size(), 1u);
  EXPECT_EQ(harness.trace.Lines("Sleep").size(), 6u) << "the sleeps up to the key: 0, 100, ... 500 ms";
}

TEST(SlideshowEngine, quitting_gives_the_system_its_state_back) {
  for (const char* script : {"at 250 key\n", "at 250 click\n", "at 100 move 5 5\nat 250 move 6 5\n"}) {
    SimHarness harness;
    harness.WriteSettings(Settings("表示時間=0\r\n", PathSection(harness, {{"a.bmp", 4, 4}})));
    harness.Script(script);
    harness.Run("/S");
    EXPECT_EQ(harness.Desktop().cursor_counter, 0) << script;
    EXPECT_FALSE(harness.Desktop().saver_running) << script;
    EXPECT_EQ(harness.Desktop().FindOurWindow("frmMain"), nullptr) << script;
    const std::vector<std::string> ops = harness.trace.Ops();
    const std::vector<std::string> tail(ops.end() - 5, ops.end());
    const std::vector<std::string> expected = {"Title", "SetSaverRunning", "SetCursorShown", "Unload", "Exit"};
    EXPECT_EQ(tail, expected) << script;
  }
}

// The inputs come one a second; a turn takes 100 ms, so the input that ended the saver is the
// last one before the window was unloaded.
TEST(SlideshowEngine, mouse_moves_end_the_saver_only_when_watched) {
  struct Case {
    const char* mouse;
    std::vector<std::string> inputs;  // "move X Y", "key" or "click", at 1000, 2000, ... ms
    std::size_t ended_by;             // the input at which the saver ended
  };
  const Case cases[] = {
      // The first move records the place; moves to the same place do not end the saver.
      {"感知", {"move 3 4", "move 3 4", "move 4 4"}, 2},
      // While the recorded place is (0, 0), every move records anew instead of testing.
      {"感知", {"move 0 0", "move 3 4", "move 3 4", "move 4 4"}, 3},
      {"感知", {"move 0 0", "move 0 0", "move 0 1", "move 0 2"}, 3},
      // Y is rounded, halves to even; X is compared as given.
      {"感知", {"move 3 20.5", "move 3 19.5", "move 3 20", "move 3 20.4", "move 3 21"}, 4},
      {"感知", {"move 3 20.5", "move 3 20.6"}, 1},
      {"感知", {"move 3 4", "move 3 4.4", "move 3 3.5", "key"}, 3},
      {"感知", {"move 3 4", "move 3.4 4"}, 1},
      {"感知", {"move 20 0", "move 20 0.4", "move 20.5 0"}, 2},
      // Ignored, the mouse never ends it; a key or a click still does.
      {"無視", {"move 3 4", "move 9 9", "key"}, 2},
      {"無視", {"move 3 4", "key"}, 1},
      {"無視", {"click"}, 0},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(Settings(std::string("画像処理=99\r\n表示時間=0\r\nマウス=") + c.mouse + "\r\n",
                                   PathSection(harness, {{"a.bmp", 4, 4}})));
    std::string script;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) script += "at " + std::to_string(1000 * (i + 1)) + " " + c.inputs[i] + "\n";
    harness.Script(script + "at " + std::to_string(1000 * (c.inputs.size() + 1)) + " key\n");
    harness.Run("/S");
    std::string inputs;
    for (const std::string& input : c.inputs) inputs += input + "; ";
    const std::vector<std::string> unloads = harness.trace.Lines("Unload");
    ASSERT_EQ(unloads.size(), 1u) << c.mouse << ": " << inputs;
    const long long unloaded_at = std::stoll(Field(unloads[0], "t").value_or("0"));
    const long long ended_by = unloaded_at / 1000 - 1;
    EXPECT_EQ(ended_by, static_cast<long long>(c.ended_by))
        << c.mouse << ": " << inputs << "ended at " << unloaded_at << " ms";
  }
}

TEST(SlideshowEngine, the_first_paint_starts_the_pictures_without_spinning) {
  SimHarness harness;
  harness.WriteSettings(Settings("", PathSection(harness, {{"a.bmp", 4, 4}})));
  harness.Script("at 1 key\n");
  harness.Run("/S");
  const std::vector<std::string> ops = harness.trace.Ops();
  const auto shown = std::find(ops.begin(), ops.end(), "Show");
  ASSERT_NE(shown, ops.end());
  EXPECT_EQ(*(shown + 1), "WaitEvents");
  EXPECT_EQ(*(shown + 2), "DropPicture");
}

}  // namespace
}  // namespace velmo
