// The line-sweep erase on the simulated desktop: passes, gates, directions, pause and step delay.
#include <gtest/gtest.h>

#include <map>

#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::PathSection;
using testing::SimHarness;

struct Stroke {
  double x1, y1, x2, y2;
};

// The strokes of one erase, grouped by the step that drew them: the lines between two sleeps.
struct Erase {
  std::vector<std::vector<Stroke>> passes;  // one entry per step, strokes drawn in it
  std::vector<int> sleeps;
  int clears = 0;
};

Erase RunOneErase(const std::string& mode1, int picture_width = 640, int picture_height = 480,
                  std::uint32_t seed = 1) {
  SimHarness harness;
  harness.options.seed = seed;
  harness.options.until_ms = 4000;
  harness.WriteSettings("[Velmo5]\r\n画像処理=1\r\n表示時間=0\r\n[Mode1]\r\n" + mode1 +
                        PathSection(harness, {{"a.bmp", picture_width, picture_height}}));
  harness.Run("/S");
  // The lines of the first picture: its still wait's one slice, then the erase's steps, each
  // ending in its step delay; the pause step sleeps in slices of 100 ms before the clear.
  Erase erase;
  int pictures = 0;
  bool still_wait_done = false;
  std::vector<Stroke> current;
  for (const std::string& line : harness.trace.lines) {
    const std::string op = Field(line, "op").value_or("");
    if (op == "DrawPicture" && ++pictures == 2) break;
    if (pictures == 0) continue;
    if (op == "Sleep") {
      const int ms = std::stoi(*Field(line, "ms"));
      if (!still_wait_done) {
        still_wait_done = true;
        continue;
      }
      erase.sleeps.push_back(ms);
      const bool pause_slice = ms == 100 && current.empty();
      if (erase.clears == 0 && !pause_slice) erase.passes.push_back(current);
      current.clear();
    } else if (op == "DrawLine") {
      current.push_back(Stroke{std::stod(*Field(line, "x1")), std::stod(*Field(line, "y1")),
                               std::stod(*Field(line, "x2")), std::stod(*Field(line, "y2"))});
    } else if (op == "ClearWindow") {
      ++erase.clears;
    }
  }
  return erase;
}

int StrokeCount(const Erase& erase) {
  int count = 0;
  for (const auto& pass : erase.passes) count += static_cast<int>(pass.size());
  return count;
}

TEST(LineSweep, pass_count_zero_draws_nothing_and_goes_straight_to_the_pause) {
  const Erase erase = RunOneErase("線引き回数=0\r\n停止時間=0\r\n時間間隔=50\r\n");
  EXPECT_EQ(StrokeCount(erase), 0);
  EXPECT_EQ(erase.clears, 1);
  const std::vector<int> expected = {100, 50};
  EXPECT_EQ(erase.sleeps, expected);
}

TEST(LineSweep, three_passes_take_four_step_delays) {
  const Erase erase = RunOneErase("線引き回数=3\r\n停止時間=0\r\n時間間隔=70\r\n");
  const std::vector<int> expected = {70, 70, 70, 100, 70};
  EXPECT_EQ(erase.sleeps, expected);
  ASSERT_GE(erase.passes.size(), 3u);
}

// Each pass's strokes are evenly spaced at 128, 64, ... pixels and run across the whole screen.
TEST(LineSweep, each_pass_halves_the_spacing_from_the_screen_edge) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const Erase erase = RunOneErase("線の太さ=1\r\n停止時間=0\r\n時間間隔=10\r\n", 640, 480, seed);
    ASSERT_EQ(erase.passes.size(), 7u) << "seed " << seed;
    for (std::size_t k = 0; k < 7; ++k) {
      const std::vector<Stroke>& pass = erase.passes[k];
      const double spacing = 128 >> k;
      ASSERT_FALSE(pass.empty());
      const bool horizontal = pass[0].y1 == pass[0].y2;
      const std::size_t expected = horizontal ? 768 / static_cast<int>(spacing) + 1 : 1024 / static_cast<int>(spacing) + 1;
      EXPECT_EQ(pass.size(), expected) << "seed " << seed << " pass " << k + 1;
      for (std::size_t i = 0; i < pass.size(); ++i) {
        const Stroke& s = pass[i];
        if (horizontal) {
          EXPECT_EQ(s.y1, spacing * i);
          EXPECT_EQ(s.x1, 187);
          EXPECT_EQ(s.x2, 1024);
        } else {
          EXPECT_EQ(s.x1, spacing * i);
          EXPECT_EQ(s.y1, 139);
          EXPECT_EQ(s.y2, 768);
        }
      }
    }
  }
}

TEST(LineSweep, thick_lines_close_the_gates_of_the_fine_passes) {
  struct Case {
    const char* thickness;
    int drawn_passes;
  };
  for (const Case& c : {Case{"1", 7}, Case{"2", 6}, Case{"3", 5}, Case{"7", 5}, Case{"8", 4}, Case{"16", 4}, Case{"30", 4}}) {
    const Erase erase = RunOneErase(std::string("線の太さ=") + c.thickness + "\r\n停止時間=0\r\n時間間隔=10\r\n");
    int drawn = 0;
    for (const auto& pass : erase.passes) drawn += pass.empty() ? 0 : 1;
    EXPECT_EQ(drawn, c.drawn_passes) << "thickness " << c.thickness;
    // Every pass still takes its step, drawn or not: seven passes, the pause, eight delays.
    EXPECT_EQ(std::count(erase.sleeps.begin(), erase.sleeps.end(), 10), 8) << "thickness " << c.thickness;
  }
}

TEST(LineSweep, pause_and_step_delay_are_chunked_as_their_lengths_say) {
  struct Case {
    const char* settings;
    std::vector<int> tail;  // the sleeps of the pause step and its delay
  };
  const Case cases[] = {
      {"線引き回数=0\r\n停止時間=150\r\n時間間隔=1000\r\n", {100, 100, 1000}},
      {"線引き回数=0\r\n停止時間=0\r\n時間間隔=1001\r\n", {100, 500, 500, 500}},
      {"線引き回数=0\r\n停止時間=300\r\n時間間隔=0\r\n", {100, 100, 100, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunOneErase(c.settings).sleeps, c.tail) << c.settings;
  }
}

TEST(LineSweep, a_picture_wider_than_the_screen_starts_its_strokes_off_the_window) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    const Erase erase = RunOneErase("線引き回数=1\r\n停止時間=0\r\n時間間隔=0\r\n", 2000, 1500, seed);
    ASSERT_FALSE(erase.passes.empty());
    const Stroke& first = erase.passes[0][0];
    if (first.y1 == first.y2) {
      EXPECT_EQ(first.x1, -493);
    } else {
      EXPECT_EQ(first.y1, -371);
    }
  }
}

TEST(LineSweep, the_window_is_black_after_the_erase) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n画像処理=1\r\n表示時間=0\r\n[Mode1]\r\n停止時間=0\r\n時間間隔=50\r\n" +
                        PathSection(harness, {{"a.bmp", 640, 480}}));
  // Still wait 100, seven passes of 50, the pause 100, the clear at 550; the next picture at 600.
  harness.options.until_ms = 575;
  harness.Run("/S");
  const sim::Framebuffer& screen = harness.Desktop().Screen();
  for (int y = 0; y < screen.Height(); y += 7) {
    for (int x = 0; x < screen.Width(); x += 7) {
      ASSERT_EQ(screen.Pixel(x, y)[0], 0) << "pixel " << x << "," << y << " is not black";
    }
  }
}

}  // namespace
}  // namespace velmo
