// Movie runs on the simulated desktop: the first movie from the first paint, the handshake with
// the control's open-complete event, the cycle of opening, playing and clearing, and failures.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sim/demo/avi_writer.h"
#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::SimHarness;

// A movie of that size lasting that many tenths of a second.
void WriteMovie(const std::filesystem::path& path, int width, int height, int tenths) {
  sim::RgbImage frame{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 90)};
  std::ofstream(path, std::ios::binary) << sim::EncodeUncompressedAvi(std::vector<sim::RgbImage>(tenths, frame), 10);
}

// The section "path" of movies in the folder zzz: a name with a size is written, one without
// (size 0) is left missing.
std::string MovieList(SimHarness& harness, const std::vector<std::pair<std::string, int>>& movies) {
  std::string section = "[path]\r\n";
  for (std::size_t i = 0; i < movies.size(); ++i) {
    if (movies[i].second > 0) WriteMovie(harness.SettingsFolder() / movies[i].first, 160, 120, movies[i].second);
    section += std::to_string(i) + "=C:\\velmo\\zzz\\" + movies[i].first + "\r\n";
  }
  return section;
}

std::vector<std::string> OpenedNames(const SimHarness& harness) {
  std::vector<std::string> names;
  for (const std::string& line : harness.trace.Lines("MovieFileName")) {
    const std::string path = *Field(line, "path");
    names.push_back(path.substr(path.rfind('\\') + 1) + (Field(line, "ok") == "true" ? "" : " refused"));
  }
  return names;
}

TEST(MoviePlayback, plays_the_list_in_order_clearing_between_movies) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"a.avi", 5}, {"b.avi", 5}, {"c.avi", 5}}));
  harness.Script("at 1700 key\n");
  harness.Run("/S");
  const std::vector<std::string> expected = {"a.avi", "b.avi", "c.avi", "a.avi"};
  EXPECT_EQ(OpenedNames(harness), expected);
  EXPECT_EQ(harness.trace.Lines("MovieRun").size(), 4u);
  EXPECT_EQ(harness.trace.Lines("ClearWindow").size(), 3u);
}

TEST(MoviePlayback, the_handshake_holds_whether_the_open_event_comes_before_or_after_98) {
  for (const bool inside_write : {false, true}) {
    SimHarness harness;
    harness.options.movie_open_complete_inside_write = inside_write;
    harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"a.avi", 5}, {"b.avi", 5}, {"c.avi", 5}}));
    harness.Script("at 1700 key\n");
    harness.Run("/S");
    const std::vector<std::string> expected = {"a.avi", "b.avi", "c.avi", "a.avi"};
    EXPECT_EQ(OpenedNames(harness), expected) << (inside_write ? "event inside the write" : "event at the next dispatch");
    EXPECT_EQ(harness.trace.Lines("MovieRun").size(), 4u);
  }
}

TEST(MoviePlayback, one_movie_is_played_again_and_again) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"only.avi", 3}}));
  harness.options.until_ms = 2000;
  harness.Run("/S");
  EXPECT_GE(harness.trace.Lines("MovieRun").size(), 5u);
  for (const std::string& name : OpenedNames(harness)) EXPECT_EQ(name, "only.avi");
}

// Start-up and the engine take the file kind without regard to letter case, the first paint
// letter for letter: a hand-written "MOV" makes a movie run in which no movie is ever opened.
TEST(MoviePlayback, mov_in_any_letter_case_runs_the_movie_turns_without_the_line_sweep) {
  for (const char* kind : {"MOV", "Mov", "mOV"}) {
    SimHarness harness;
    // Reading this line-sweep section would end in the error path: the width 0 is refused.
    harness.WriteSettings(std::string("[Velmo5]\r\n拡張子=") + kind + "\r\n画像処理=1\r\nMovie Size=Double\r\n" +
                          "[Mode1]\r\n線の太さ=0\r\n" + MovieList(harness, {{"only.avi", 3}}));
    harness.options.until_ms = 2000;
    harness.Run("/S");
    EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty()) << kind << ": the line-sweep section was read";
    EXPECT_TRUE(harness.trace.Lines("SetLineWidth").empty()) << kind << ": the line width was set";
    const std::vector<std::string> sizes = harness.trace.Lines("MovieWindowSize");
    ASSERT_EQ(sizes.size(), 1u) << kind << ": the movie size was not applied";
    EXPECT_EQ(Field(sizes[0], "code"), "1") << kind;
    EXPECT_TRUE(harness.trace.Lines("ReadPicture").empty()) << kind << ": pictures were shown";
    EXPECT_TRUE(harness.trace.Lines("MovieFileName").empty()) << kind << ": a movie was opened";
    // The movie turns poll the control without a sleep; a picture turn would sleep.
    EXPECT_TRUE(harness.trace.Lines("Sleep").empty()) << kind;
    EXPECT_GE(harness.trace.Lines("WaitEvents").size(), 150u) << kind;
  }
}

TEST(MoviePlayback, each_movie_is_centred_at_the_size_it_shows) {
  struct Case {
    const char* size_word;
    const char* left;
    const char* top;
  };
  const Case cases[] = {{"Original", "432", "324"}, {"Double", "352", "264"}, {"Full", "0", "0"}};
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(std::string("[Velmo5]\r\n拡張子=mov\r\nMovie Size=") + c.size_word + "\r\n" +
                          MovieList(harness, {{"a.avi", 5}}));
    harness.Script("at 200 key\n");
    harness.Run("/S");
    const std::vector<std::string> places = harness.trace.Lines("MoviePlace");
    ASSERT_EQ(places.size(), 2u) << c.size_word;  // the set-up's place, then the centred movie
    EXPECT_EQ(Field(places[1], "left"), c.left) << c.size_word;
    EXPECT_EQ(Field(places[1], "top"), c.top) << c.size_word;
  }
}

TEST(MoviePlayback, a_key_during_a_movie_ends_the_saver_at_once) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"long.avi", 600}}));
  harness.Script("at 1234 key\n");
  harness.Run("/S");
  const std::vector<std::string> unloads = harness.trace.Lines("Unload");
  ASSERT_EQ(unloads.size(), 1u);
  EXPECT_EQ(Field(unloads[0], "t"), "1234");
  EXPECT_EQ(harness.Desktop().cursor_counter, 0);
  EXPECT_FALSE(harness.Desktop().saver_running);
}

TEST(MoviePlayback, polls_while_playing_by_waiting_for_events_not_spinning) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"a.avi", 10}}));
  harness.Script("at 900 key\n");
  harness.Run("/S");
  const std::vector<std::string> waits = harness.trace.Lines("WaitEvents");
  for (const std::string& wait : waits) EXPECT_EQ(Field(wait, "ms"), "10");
  // 900 ms of waiting in slices of at most 10 ms, and no turn without a wait in between.
  EXPECT_GE(waits.size(), 90u);
  EXPECT_LE(waits.size(), 95u);
}

TEST(MoviePlayback, a_second_file_that_cannot_be_opened_leaves_the_saver_waiting_for_input) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"a.avi", 3}, {"gone.avi", 0}}));
  harness.Script("at 3000 key\n");
  harness.Run("/S");
  const std::vector<std::string> expected = {"a.avi", "gone.avi refused"};
  EXPECT_EQ(OpenedNames(harness), expected);
  EXPECT_EQ(Field(harness.trace.Lines("Unload").at(0), "t"), "3000");
  EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty());
}

// The times at which each movie was handed to the control.
std::vector<long long> OpeningTimes(const SimHarness& harness) {
  std::vector<long long> times;
  for (const std::string& line : harness.trace.Lines("MovieFileName")) times.push_back(std::stoll(*Field(line, "t")));
  return times;
}

// From the second movie on a failing step is dropped: a playback state that cannot be read
// counts as a movie that has stopped, so the next one opens at once.
TEST(MoviePlayback, a_playback_state_that_cannot_be_read_ends_that_movie) {
  SimHarness harness;
  // Movie a plays from the start to 500 ms, b from about 520 ms; the read at 600 ms fails.
  harness.options.faults = {{sim::FaultyOperation::kPlaybackState, 600, 1}};
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"a.avi", 5}, {"b.avi", 5}, {"c.avi", 5}}));
  harness.Script("at 1500 key\n");
  harness.Run("/S");
  const std::vector<std::string> expected = {"a.avi", "b.avi", "c.avi", "a.avi"};
  ASSERT_EQ(OpenedNames(harness), expected);
  const std::vector<long long> opened = OpeningTimes(harness);
  EXPECT_GE(opened[2], 600) << "c opened before the failed read";
  EXPECT_LT(opened[2], 650) << "c did not open right after the failed read";
  EXPECT_GE(opened[3] - opened[2], 500) << "c did not play its whole length";
  EXPECT_EQ(harness.trace.Lines("ClearWindow").size(), 3u);
  EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty());
  EXPECT_EQ(Field(harness.trace.Lines("Unload").at(0), "t"), "1500");
}

// Before the first turn that opens the next movie, a failing step is no step to drop: the run
// ends in start-up's error path, which leaves the window behind the dialog.
TEST(MoviePlayback, a_playback_state_that_cannot_be_read_in_the_first_movie_ends_in_the_error_path) {
  SimHarness harness;
  harness.options.faults = {{sim::FaultyOperation::kPlaybackState, 0, std::nullopt}};
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"a.avi", 5}, {"b.avi", 5}}));
  harness.Run("/S");
  EXPECT_EQ(OpenedNames(harness), std::vector<std::string>{"a.avi"});
  EXPECT_EQ(harness.trace.Lines("MovieRun").size(), 1u);
  const std::vector<std::string> ops = harness.trace.Ops();
  const std::vector<std::string> tail(ops.end() - 5, ops.end());
  const std::vector<std::string> expected = {"Title", "SetSaverRunning", "SetCursorShown", "ShowMessage", "Exit"};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(Field(harness.trace.Lines("Title").back(), "title"), "xyz");
  const std::string message = harness.trace.Lines("ShowMessage").at(0);
  EXPECT_EQ(Field(message, "text"), "エラー発生！");
  EXPECT_EQ(Field(message, "icon"), "none");
  EXPECT_EQ(harness.dialog.opened, 1);
  EXPECT_TRUE(harness.trace.Lines("Unload").empty());
  EXPECT_NE(harness.Desktop().FindOurWindow("frmMain"), nullptr);
  EXPECT_EQ(harness.Desktop().cursor_counter, 0);
}

TEST(MoviePlayback, a_first_file_that_cannot_be_opened_ends_the_program_after_102_tries) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n拡張子=mov\r\n" + MovieList(harness, {{"gone.avi", 0}, {"b.avi", 3}}));
  harness.Run("/S");
  const std::vector<std::string> opened = OpenedNames(harness);
  EXPECT_EQ(opened.size(), 102u);
  for (const std::string& name : opened) EXPECT_EQ(name, "gone.avi refused");
  const std::vector<std::string> ops = harness.trace.Ops();
  const std::vector<std::string> tail(ops.end() - 4, ops.end());
  const std::vector<std::string> expected = {"SetSaverRunning", "SetCursorShown", "ShowMessage", "Exit"};
  EXPECT_EQ(tail, expected);
  const std::string message = harness.trace.Lines("ShowMessage").at(0);
  EXPECT_EQ(Field(message, "text"),
            "なんかエラーが発生したみたい。お手上げです。\r\n"
            "わたしはガメラを許さない。\r\n"
            "「ガメラ３」\r\n"
            "イリス・・・\r\n"
            "殺して！\r\n"
            "天地否、・・・それ滅びなん。");
  EXPECT_EQ(Field(message, "icon"), "error");
  // The program ends at once: the window is not unloaded, nor the dialog opened.
  EXPECT_TRUE(harness.trace.Lines("Unload").empty());
  EXPECT_EQ(harness.dialog.opened, 0);
}

}  // namespace
}  // namespace velmo
