// The line-sweep erase on the simulated desktop: passes, gates, directions, pause and step delay.
#include <gtest/gtest.h>

#include <numeric>

#include "saver/line_sweep.h"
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

// A whole run of a 640 x 480 picture with the section "Mode1" given, up to its second picture;
// the run lasts until the time given.
Erase RunOneErase(const std::string& mode1, long long until_ms = 4000) {
  SimHarness harness;
  harness.options.until_ms = until_ms;
  harness.WriteSettings("[Velmo5]\r\n画像処理=1\r\n表示時間=0\r\n[Mode1]\r\n" + mode1 +
                        PathSection(harness, {{"a.bmp", 640, 480}}));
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

// The steps that drew at least one stroke.
int DrawnPasses(const Erase& erase) {
  int drawn = 0;
  for (const auto& pass : erase.passes) drawn += pass.empty() ? 0 : 1;
  return drawn;
}

// The rolls of a picture, handed out in the order they are drawn; a draw beyond them is counted
// and gives 0.
class GivenRolls : public RandomSource {
 public:
  explicit GivenRolls(std::vector<float> rolls) : rolls_(std::move(rolls)) {}
  float NextTimesTen() override {
    ++drawn_;
    return drawn_ <= rolls_.size() ? rolls_[drawn_ - 1] : 0.0f;
  }
  std::size_t Drawn() const { return drawn_; }

 private:
  std::vector<float> rolls_;
  std::size_t drawn_ = 0;
};

// The picture just painted, as the engine hands it over to the effect.
struct PaintedPicture {
  float left = 192;
  std::int32_t top = 144;
};

// One erase on a 1024 x 768 screen with lines 1 pixel thick, so every pass draws: Begin, then
// Step until the effect hands back. Gives the strokes of each step.
std::vector<std::vector<Stroke>> SweepWithRolls(GivenRolls& rolls, int pass_count = 7, PaintedPicture picture = {}) {
  SimHarness harness;
  sim::SimPlatform& platform = harness.NewPlatform("/S");
  Program program(platform.Services());
  RuntimeState& state = program.State();
  state.screen_w = 1024;
  state.screen_h = 768;
  state.picture_left = picture.left;
  state.picture_top = picture.top;
  state.line_sweep = LineSweepParameters{.sweep_interval = 0, .line_thickness = 1, .pass_count = pass_count,
                                         .sweep_pause = 0, .spacing_base = 2};
  state.effect_step = 1;
  SaverSteps steps(program);
  LineSweep sweep(state, steps, rolls);
  sweep.Begin();
  std::vector<std::vector<Stroke>> strokes_by_step;
  while (state.effect_step != 0 && strokes_by_step.size() < 9) {
    const std::size_t before = harness.trace.lines.size();
    sweep.Step();
    std::vector<Stroke> strokes;
    for (std::size_t i = before; i < harness.trace.lines.size(); ++i) {
      const std::string& line = harness.trace.lines[i];
      if (Field(line, "op") != "DrawLine") continue;
      strokes.push_back(Stroke{std::stod(*Field(line, "x1")), std::stod(*Field(line, "y1")),
                               std::stod(*Field(line, "x2")), std::stod(*Field(line, "y2"))});
    }
    strokes_by_step.push_back(strokes);
  }
  return strokes_by_step;
}

// "H" for a step of horizontal strokes, "V" for vertical ones, "-" for none, "?" for a mix.
std::string Directions(const std::vector<std::vector<Stroke>>& strokes_by_step) {
  std::string directions;
  for (const std::vector<Stroke>& strokes : strokes_by_step) {
    bool horizontal = !strokes.empty();
    bool vertical = !strokes.empty();
    for (const Stroke& s : strokes) {
      horizontal = horizontal && s.y1 == s.y2 && s.x1 != s.x2;
      vertical = vertical && s.x1 == s.x2 && s.y1 != s.y2;
    }
    directions += strokes.empty() ? '-' : horizontal ? 'H' : vertical ? 'V' : '?';
  }
  return directions;
}

TEST(LineSweep, the_rolls_choose_each_passs_direction) {
  struct Case {
    const char* name;
    std::vector<float> rolls;  // the direction roll, the mix roll, then one direction roll a step
    int pass_count;
    const char* directions;  // of each step: the passes, then the pause
    std::size_t drawn;
  };
  const Case cases[] = {
      {"horizontal just below 5", {4.99f, 0.0f}, 7, "HHHHHHH-", 2},
      {"vertical from 5", {5.0f, 7.99f}, 7, "VVVVVVV-", 2},
      {"horizontal from 0", {0.0f, 3.0f}, 7, "HHHHHHH-", 2},
      {"vertical up to 10", {9.99f, 7.99f}, 7, "VVVVVVV-", 2},
      {"a mix roll of 8 draws anew at every step, the pause included",
       {4.99f, 8.0f, 5.0f, 4.99f, 0.0f, 9.99f, 5.0f, 6.0f, 1.0f, 2.0f}, 7, "VHHVVVH-", 10},
      {"a mix roll near 10", {5.0f, 9.99f, 1.0f, 7.0f, 4.0f, 3.0f}, 3, "HVH-", 6},
  };
  for (const Case& c : cases) {
    GivenRolls rolls(c.rolls);
    EXPECT_EQ(Directions(SweepWithRolls(rolls, c.pass_count)), c.directions) << c.name;
    EXPECT_EQ(rolls.Drawn(), c.drawn) << c.name << ": rolls drawn";
  }
}

// Every pass starts again at the screen's edge and halves the spacing of the one before; the
// strokes start 5 pixels before the picture's edge and run to the screen's far edge.
TEST(LineSweep, each_pass_halves_the_spacing_from_the_screen_edge) {
  struct Case {
    const char* name;
    float direction;
    PaintedPicture picture;
    double start;  // where every stroke begins, across its own direction
  };
  const Case cases[] = {
      {"horizontal, a 640 x 480 picture", 1.0f, {192, 144}, 187},
      {"vertical, a 640 x 480 picture", 6.0f, {192, 144}, 139},
      {"horizontal, a picture wider than the screen", 1.0f, {-488, -366}, -493},
      {"vertical, a picture taller than the screen", 6.0f, {-488, -366}, -371},
  };
  for (const Case& c : cases) {
    GivenRolls rolls({c.direction, 0.0f});
    const std::vector<std::vector<Stroke>> steps = SweepWithRolls(rolls, 7, c.picture);
    ASSERT_EQ(steps.size(), 8u) << c.name;
    const bool horizontal = c.direction < 5;
    for (std::size_t k = 0; k < 7; ++k) {
      const int spacing = 128 >> k;
      const std::vector<Stroke>& pass = steps[k];
      const std::size_t expected = (horizontal ? 768 : 1024) / spacing + 1;
      ASSERT_EQ(pass.size(), expected) << c.name << ", pass " << k + 1;
      for (std::size_t i = 0; i < pass.size(); ++i) {
        const Stroke& s = pass[i];
        const double at = static_cast<double>(spacing) * static_cast<double>(i);
        const Stroke want = horizontal ? Stroke{c.start, at, 1024, at} : Stroke{at, c.start, at, 768};
        EXPECT_TRUE(s.x1 == want.x1 && s.y1 == want.y1 && s.x2 == want.x2 && s.y2 == want.y2)
            << c.name << ", pass " << k + 1 << ", stroke " << i << ": expected (" << want.x1 << "," << want.y1
            << ")-(" << want.x2 << "," << want.y2 << "), got (" << s.x1 << "," << s.y1 << ")-(" << s.x2 << ","
            << s.y2 << ")";
      }
    }
    EXPECT_TRUE(steps[7].empty()) << c.name << ": the pause draws nothing";
  }
}

// The sleeps given, then as many more of that length.
std::vector<int> ThenSlices(std::vector<int> sleeps, int count, int ms) {
  sleeps.insert(sleeps.end(), count, ms);
  return sleeps;
}

// p passes, drawn or not, then the pause, each step followed by its delay: the pause sleeps in
// slices of 100 ms, at least one; a delay above 1000 ms in slices of 500 ms, any other in one.
TEST(LineSweep, sleeps_follow_the_pass_count_the_pause_and_the_step_delay) {
  struct Case {
    const char* settings;
    std::vector<int> sleeps;  // of the whole erase, after the still wait
    int drawn_passes;
  };
  const Case cases[] = {
      {"線引き回数=0\r\n停止時間=0\r\n時間間隔=50\r\n", {100, 50}, 0},
      {"線引き回数=3\r\n停止時間=0\r\n時間間隔=70\r\n", {70, 70, 70, 100, 70}, 3},
      {"線引き回数=0\r\n停止時間=150\r\n時間間隔=1000\r\n", {100, 100, 1000}, 0},
      {"線引き回数=0\r\n停止時間=0\r\n時間間隔=1001\r\n", {100, 500, 500, 500}, 0},
      // A delay beyond 16 bits, capped at 10000 ms.
      {"線引き回数=0\r\n停止時間=0\r\n時間間隔=40000\r\n", ThenSlices({100}, 20, 500), 0},
      {"線引き回数=0\r\n停止時間=300\r\n時間間隔=0\r\n", {100, 100, 100, 0}, 0},
      {"線引き回数=-3\r\n停止時間=-150\r\n時間間隔=-70\r\n", {70, 70, 70, 100, 100, 70}, 3},
  };
  for (const Case& c : cases) {
    // Past the still wait, the erase and the next picture's draw.
    const Erase erase = RunOneErase(c.settings, 1000 + std::accumulate(c.sleeps.begin(), c.sleeps.end(), 0LL));
    EXPECT_EQ(erase.sleeps, c.sleeps) << c.settings;
    EXPECT_EQ(DrawnPasses(erase), c.drawn_passes) << c.settings;
    EXPECT_EQ(erase.clears, 1) << c.settings;
  }
}

TEST(LineSweep, thick_lines_close_the_gates_of_the_fine_passes) {
  struct Case {
    const char* thickness;
    int drawn_passes;
  };
  for (const Case& c : {Case{"1", 7}, Case{"2", 6}, Case{"3", 5}, Case{"7", 5}, Case{"8", 4}, Case{"16", 4}, Case{"30", 4}}) {
    const Erase erase = RunOneErase(std::string("線の太さ=") + c.thickness + "\r\n停止時間=0\r\n時間間隔=10\r\n");
    EXPECT_EQ(DrawnPasses(erase), c.drawn_passes) << "thickness " << c.thickness;
    // Every pass still takes its step, drawn or not: seven passes, the pause, eight delays.
    EXPECT_EQ(std::count(erase.sleeps.begin(), erase.sleeps.end(), 10), 8) << "thickness " << c.thickness;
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
