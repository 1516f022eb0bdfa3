// Input during every kind of wait of a saver run ends the run at once: the window goes, the
// system gets its state back, and what the run did before the input is exactly what it does
// without input. A mouse move that does not end the run changes nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sim/demo/avi_writer.h"
#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::SimHarness;

struct WaitKind {
  const char* name;
  std::string settings;  // the settings file without its list
  bool movie = false;    // the list is one movie of a minute, else one picture
  std::vector<sim::InjectedFault> faults;
  long long input_at;       // inside the wait
  long long first_move_at;  // inside an earlier wait: where the mouse rests
  long long until_ms;       // the end of the run without input
  // Lines that come after the input from the step in progress then: a refused movie's line comes
  // when its refusal is over.
  std::size_t lines_after_input = 0;
  // A playing movie is polled by waits that end at the next event, whatever it is, so any input
  // moves the polls that follow it; the other waits are sleeps, which only input that ends the
  // run cuts short.
  bool polls_for_events = false;
};

std::vector<WaitKind> WaitKinds() {
  const std::string pictures = "[Velmo5]\r\n表示時間=0\r\n";
  const std::string movies = "[Velmo5]\r\n拡張子=mov\r\n";
  // The picture is drawn at 0 and held for one slice of 100 ms before the erase's first step.
  return {
      {"a still wait", "[Velmo5]\r\n画像処理=0\r\n表示時間=60000\r\n", false, {}, 5050, 2050, 6000},
      // The dispatch between two slices sees it, before the next slice begins.
      {"a still wait, at the end of a slice", "[Velmo5]\r\n画像処理=0\r\n表示時間=60000\r\n", false, {}, 5100, 2100,
       6000},
      {"a line sweep's step delay of one sleep", pictures + "画像処理=1\r\n[Mode1]\r\n時間間隔=1000\r\n", false, {},
       600, 50, 2000},
      {"a line sweep's step delay in slices", pictures + "画像処理=1\r\n[Mode1]\r\n時間間隔=3000\r\n", false, {},
       1350, 50, 4000},
      {"a line sweep's pause", pictures + "画像処理=1\r\n[Mode1]\r\n時間間隔=0\r\n線引き回数=0\r\n停止時間=60000\r\n",
       false, {}, 30050, 20050, 31000},
      {"a surround step", pictures + "画像処理=2\r\n[Mode2]\r\n時間間隔=1000\r\n", false, {}, 2550, 50, 3000},
      // 256 sides 10 ms apart from 100 ms on: the clear after the last one's sleep comes at 2660.
      {"the surround's last step", pictures + "画像処理=2\r\n[Mode2]\r\n時間間隔=10\r\n", false, {}, 2655, 50, 3000},
      {"a movie", movies, true, {}, 1234, 500, 2000, 0, true},
      // Each failed draw takes 20 ms: without input the 502nd gives up at 10040 ms.
      {"the skip handler's retries of a picture that cannot be drawn", pictures + "画像処理=0\r\n", false,
       {{sim::FaultyOperation::kDrawPicture, 0, std::nullopt, 20}}, 1010, 510, 11000},
      // Each refusal takes 20 ms: without input the 102nd ends the program at 2040 ms.
      {"the paint handler's retries of a refused first movie", movies, true,
       {{sim::FaultyOperation::kMovieFileName, 0, std::nullopt, 20}}, 1010, 510, 5000, 1},
  };
}

void WriteList(SimHarness& harness, const WaitKind& kind) {
  if (!kind.movie) {
    harness.WriteSettings(kind.settings + testing::PathSection(harness, {{"a.bmp", 64, 48}}));
    return;
  }
  sim::RgbImage frame{16, 12, std::vector<std::uint8_t>(16 * 12 * 3, 90)};
  std::ofstream(harness.SettingsFolder() / "a.avi", std::ios::binary)
      << sim::EncodeUncompressedAvi(std::vector<sim::RgbImage>(600, frame), 10);
  harness.WriteSettings(kind.settings + "[path]\r\n0=C:\\velmo\\zzz\\a.avi\r\n");
}

std::vector<std::string> RunWith(const WaitKind& kind, const std::string& script, SimHarness& harness) {
  harness.options.until_ms = kind.until_ms;
  harness.options.faults = kind.faults;
  WriteList(harness, kind);
  harness.Script(script);
  harness.Run("/S");
  return harness.trace.lines;
}

long long TimeOf(const std::string& line) { return std::stoll(Field(line, "t").value_or("-1")); }

std::string Ops(const std::vector<std::string>& lines) {
  std::string ops;
  for (const std::string& line : lines) ops += Field(line, "op").value_or("?") + " ";
  return ops;
}

TEST(InputDuringWaits, a_key_a_click_or_a_move_ends_the_run_at_once_after_the_same_steps) {
  struct Input {
    const char* name;
    const char* action;  // at the input's time
    bool after_a_resting_place;
  };
  const Input inputs[] = {{"a key", "key", false}, {"a click", "click", false}, {"a mouse move", "move 6 5", true}};
  for (const WaitKind& kind : WaitKinds()) {
    SimHarness reference_harness;
    const std::vector<std::string> reference = RunWith(kind, "", reference_harness);
    std::size_t before_input = 0;
    while (before_input < reference.size() && TimeOf(reference[before_input]) < kind.input_at) ++before_input;
    ASSERT_LT(before_input, reference.size()) << kind.name << ": the run without input ended before the input";

    for (const Input& input : inputs) {
      const std::string what = std::string(input.name) + " during " + kind.name;
      std::string script;
      if (input.after_a_resting_place) script += "at " + std::to_string(kind.first_move_at) + " move 5 5\n";
      script += "at " + std::to_string(kind.input_at) + " " + input.action + "\n";
      SimHarness harness;
      const std::vector<std::string> lines = RunWith(kind, script, harness);

      const std::vector<std::string> end = {"Title", "SetSaverRunning", "SetCursorShown", "Unload", "Exit"};
      ASSERT_GE(lines.size(), end.size()) << what;
      const std::vector<std::string> tail(lines.end() - static_cast<long>(end.size()), lines.end());
      const std::vector<std::string> prefix(lines.begin(), lines.end() - static_cast<long>(end.size()));
      std::vector<std::string> tail_ops;
      for (const std::string& line : tail) tail_ops.push_back(Field(line, "op").value_or("?"));
      EXPECT_EQ(tail_ops, end) << what << ": the run ended with " << Ops(tail);
      EXPECT_EQ(Field(tail[0], "title"), "xyz") << what;
      const long long unloaded_at = TimeOf(tail[3]);
      EXPECT_GE(unloaded_at, kind.input_at) << what;
      EXPECT_LE(unloaded_at, kind.input_at + 100) << what << ": expected the window gone within 100 ms of the input";

      // What came before the input is the run without input, line for line, times included; of
      // the rest only the step in progress may end.
      ASSERT_LE(prefix.size(), reference.size()) << what;
      for (std::size_t i = 0; i < prefix.size(); ++i) {
        ASSERT_EQ(prefix[i], reference[i]) << what << ": line " << i << " differs from the run without input";
      }
      EXPECT_EQ(prefix.size(), before_input + kind.lines_after_input)
          << what << ": expected the " << before_input << " lines before the input and "
          << kind.lines_after_input << " after it, got " << prefix.size() << " in all";

      EXPECT_FALSE(harness.Desktop().saver_running) << what;
      EXPECT_EQ(harness.Desktop().cursor_counter, 0) << what;
      EXPECT_EQ(harness.Desktop().FindOurWindow("frmMain"), nullptr) << what;
    }
  }
}

TEST(InputDuringWaits, a_move_that_does_not_end_the_run_leaves_the_run_as_it_was) {
  for (const WaitKind& kind : WaitKinds()) {
    if (kind.polls_for_events) continue;
    SimHarness reference_harness;
    const std::vector<std::string> reference = RunWith(kind, "", reference_harness);
    // The first move only records where the mouse rests.
    SimHarness harness;
    const std::vector<std::string> lines =
        RunWith(kind, "at " + std::to_string(kind.first_move_at) + " move 5 5\n", harness);
    EXPECT_EQ(lines, reference) << kind.name << ": a recorded first move changed the run";

    // With the mouse ignored, no move ends it.
    WaitKind ignored = kind;
    const std::string section = "[Velmo5]\r\n";
    ignored.settings.insert(section.size(), "マウス=無視\r\n");
    SimHarness ignored_reference_harness;
    const std::vector<std::string> ignored_reference = RunWith(ignored, "", ignored_reference_harness);
    SimHarness ignored_harness;
    const std::vector<std::string> moved =
        RunWith(ignored,
                "at " + std::to_string(kind.first_move_at) + " move 5 5\nat " + std::to_string(kind.input_at) +
                    " move 6 5\nat " + std::to_string(kind.input_at + 10) + " move 300 200\n",
                ignored_harness);
    EXPECT_EQ(moved, ignored_reference) << kind.name << ": moves with the mouse ignored changed the run";
  }
}

}  // namespace
}  // namespace velmo
