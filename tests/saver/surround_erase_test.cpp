// The surround erase on the simulated desktop: sides in order, laps, and the end test.
#include <gtest/gtest.h>

#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::PathSection;
using testing::SimHarness;

struct SurroundRun {
  std::vector<std::string> strokes;  // "x1,y1,x2,y2" of each DrawLine
  int line_widths = 0;
  int sleeps = 0;
  std::vector<int> sleep_ms;     // the erase's sleeps, in order
  std::vector<std::string> ops;  // the erase's operations, in order, up to its clear
};

// One whole erase of one picture on a screen of that size, ended before the next picture: the
// erase of the first picture shown, or of the one given. The section "Mode2" holds the lines
// given; the run lasts until the time given.
SurroundRun RunOneErase(int width, int height, const std::string& mode2 = "時間間隔=0\r\n", long long until_ms = 1000,
                        int picture = 1) {
  SimHarness harness;
  harness.options.screen_width = width;
  harness.options.screen_height = height;
  // Each picture's still wait takes 100 ms; a picture's lines are those before the next
  // DrawPicture.
  harness.options.until_ms = until_ms;
  harness.WriteSettings("[Velmo5]\r\n画像処理=2\r\n表示時間=0\r\n[Mode2]\r\n" + mode2 +
                        PathSection(harness, {{"a.bmp", 64, 48}}));
  SurroundRun run;
  harness.Run("/S");
  int pictures = 0;
  bool still_wait_done = false;
  bool cleared = false;
  for (const std::string& line : harness.trace.lines) {
    const std::string op = Field(line, "op").value_or("");
    if (op == "DrawPicture") ++pictures;
    if (pictures != picture) continue;
    if (op == "Sleep" && !still_wait_done) {
      still_wait_done = true;
      continue;
    }
    if (!still_wait_done || cleared) continue;
    if (op == "SetLineWidth" || op == "DrawLine" || op == "Sleep" || op == "ClearWindow") run.ops.push_back(op);
    if (op == "ClearWindow") cleared = true;
    if (op == "Sleep") {
      ++run.sleeps;
      run.sleep_ms.push_back(std::stoi(*Field(line, "ms")));
    } else if (op == "SetLineWidth") {
      ++run.line_widths;
      EXPECT_EQ(Field(line, "width"), "10");
    } else if (op == "DrawLine") {
      run.strokes.push_back(*Field(line, "x1") + "," + *Field(line, "y1") + "," + *Field(line, "x2") + "," +
                            *Field(line, "y2"));
    }
  }
  return run;
}

TEST(SurroundErase, closes_in_four_sides_a_lap_until_the_frame_meets) {
  struct Case {
    int width;
    int height;
    int laps;
  };
  for (const Case& c : {Case{640, 480, 40}, Case{1024, 768, 64}, Case{1280, 1024, 80}, Case{1000, 100, 9},
                       Case{1000, 96, 8}, Case{96, 1000, 6}}) {
    // The erase of the next picture starts again at the screen's edges.
    for (const int picture : {1, 2}) {
      const SurroundRun run = RunOneErase(c.width, c.height, "時間間隔=0\r\n", 1000, picture);
      EXPECT_EQ(run.sleeps, 4 * c.laps) << c.width << "x" << c.height << ", picture " << picture;
      EXPECT_EQ(run.line_widths, 4 * c.laps) << c.width << "x" << c.height << ", picture " << picture;
      EXPECT_EQ(static_cast<int>(run.strokes.size()), 4 * c.laps) << c.width << "x" << c.height << ", picture " << picture;
    }
  }
}

TEST(SurroundErase, draws_top_right_bottom_left_lagging_one_step) {
  // The next picture's erase begins with nothing pending again, not with the left side the last
  // one left undrawn.
  for (const int picture : {1, 2}) {
    const SurroundRun run = RunOneErase(1024, 768, "時間間隔=0\r\n", 1000, picture);
    ASSERT_GE(run.strokes.size(), 6u) << "picture " << picture;
    const std::vector<std::string> first = {"0,0,0,0",        "0,0,1024,0",   "1024,0,1024,768",
                                            "1024,768,0,768", "0,768,0,0",    "8,6,1016,6"};
    EXPECT_EQ(std::vector<std::string>(run.strokes.begin(), run.strokes.begin() + 6), first) << "picture " << picture;
    // The last lap's left side is prepared but never drawn: the last stroke is its bottom side.
    EXPECT_EQ(run.strokes.back(), "520,390,504,390") << "picture " << picture;
  }
}

// Every step, the one that meets in the middle too, draws its side and then sleeps the frame
// interval that start-up read: its absolute value, at most 1000, 10 when the key is missing.
TEST(SurroundErase, waits_the_frame_interval_after_every_side) {
  struct Case {
    const char* mode2;
    int ms;
  };
  const Case cases[] = {{"時間間隔=25\r\n", 25},   {"時間間隔=0\r\n", 0},       {"時間間隔=-40\r\n", 40},
                        {"時間間隔=1000\r\n", 1000}, {"時間間隔=5000\r\n", 1000}, {"時間間隔=40000\r\n", 1000},
                        {"", 10}};
  // A 160 x 120 screen closes in 10 laps of four sides.
  const int steps = 40;
  std::vector<std::string> expected_ops;
  for (int i = 0; i < steps; ++i) expected_ops.insert(expected_ops.end(), {"SetLineWidth", "DrawLine", "Sleep"});
  expected_ops.push_back("ClearWindow");
  for (const Case& c : cases) {
    const SurroundRun run = RunOneErase(160, 120, c.mode2, 200 + 100LL + steps * static_cast<long long>(c.ms));
    EXPECT_EQ(run.sleep_ms, std::vector<int>(steps, c.ms)) << "[" << c.mode2 << "]";
    EXPECT_EQ(run.ops, expected_ops) << "[" << c.mode2 << "]";
  }
}

}  // namespace
}  // namespace velmo
