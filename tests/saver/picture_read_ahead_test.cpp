// Reading pictures ahead: the engine names the file its list reads next, a quit that comes while
// the platform waits for a picture ends the run as a key does, and the checks that decide whether
// a picture read ahead may stand for a read at its turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "platform/sim/sim_run.h"
#include "saver/picture_format.h"
#include "saver/same_picture_file.h"
#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::PathSection;
using testing::SimHarness;

// The display operations of a run as the engine calls them, passed on to the platform's own;
// the read given by number (1 = the first) throws QuitWhileWaiting before it reaches the platform.
class RecordingDisplay : public DisplaySurface {
 public:
  RecordingDisplay(DisplaySurface& inner, std::optional<int> quit_at_read) : inner_(inner), quit_at_read_(quit_at_read) {}
  void ClearWindow() override { inner_.ClearWindow(); }
  void SetLineWidth(int width) override { inner_.SetLineWidth(width); }
  void DrawLine(double x1, double y1, double x2, double y2) override { inner_.DrawLine(x1, y1, x2, y2); }
  void DropPicture() override { inner_.DropPicture(); }
  PictureSize ReadPicture(const std::string& path) override {
    calls.push_back("read " + Name(path));
    if (quit_at_read_ && ++reads_ == *quit_at_read_) throw QuitWhileWaiting{};
    return inner_.ReadPicture(path);
  }
  void ReadAhead(const std::string& path) override {
    calls.push_back("ahead " + Name(path));
    if (desktop != nullptr && desktop->FindOurWindow("frmMain") == nullptr) ahead_before_the_window.push_back(Name(path));
    inner_.ReadAhead(path);
  }
  void DrawPicture(double x, double y) override { inner_.DrawPicture(x, y); }

  std::vector<std::string> calls;

 private:
  static std::string Name(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

  DisplaySurface& inner_;
  std::optional<int> quit_at_read_;
  int reads_ = 0;

 public:
  // The desktop whose saver window is looked for at each read ahead, when one is given.
  sim::SimDesktop* desktop = nullptr;
  // The files named ahead while the saver window did not exist yet.
  std::vector<std::string> ahead_before_the_window;
};

struct RecordedRun {
  std::vector<std::string> calls;
  std::vector<std::string> ahead_before_the_window;
  std::vector<std::string> ops;
  sim::RunOutcome outcome;
};

RecordedRun RunRecorded(SimHarness& harness, std::optional<int> quit_at_read) {
  sim::SimPlatform& platform = harness.NewPlatform("/S");
  PlatformServices& own = platform.Services();
  RecordingDisplay display(own.display, quit_at_read);
  display.desktop = &platform.Desktop();
  PlatformServices services{own.environment, own.system, own.events, own.settings,
                            own.saver_window, display, own.movie};
  RecordedRun run;
  run.outcome = sim::RunProgram(platform, services, harness.dialog);
  run.calls = display.calls;
  run.ahead_before_the_window = display.ahead_before_the_window;
  run.ops = harness.trace.Ops();
  return run;
}

TEST(PictureReadAhead, the_engine_names_the_entry_its_list_reads_next) {
  struct Case {
    const char* what;
    std::vector<testing::ListedFile> files;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // Entry 0 is named at start-up, before the first turn reads it.
      {"three pictures, wrapping after the last",
       {{"a.bmp", 4, 4}, {"b.bmp", 4, 4}, {"c.bmp", 4, 4}},
       {"ahead a.bmp", "read a.bmp", "ahead b.bmp", "read b.bmp", "ahead c.bmp", "read c.bmp", "ahead a.bmp"}},
      {"one picture: itself again",
       {{"a.bmp", 4, 4}},
       {"ahead a.bmp", "read a.bmp", "ahead a.bmp", "read a.bmp", "ahead a.bmp", "read a.bmp", "ahead a.bmp"}},
      // The skip handler moves the list on and reads the next entry at once: nothing to name ahead.
      {"a missing file is named ahead, fails, and the entry after it is read at once",
       {{"a.bmp", 4, 4}, {"missing.bmp", 0, 0}, {"c.bmp", 4, 4}},
       {"ahead a.bmp", "read a.bmp", "ahead missing.bmp", "read missing.bmp", "read c.bmp", "ahead a.bmp",
        "read a.bmp", "ahead missing.bmp"}},
      {"a missing first file is named ahead at start-up and fails at its turn",
       {{"missing.bmp", 0, 0}, {"b.bmp", 4, 4}},
       {"ahead missing.bmp", "read missing.bmp", "read b.bmp", "ahead missing.bmp", "read missing.bmp", "read b.bmp",
        "ahead missing.bmp", "read missing.bmp", "read b.bmp", "ahead missing.bmp"}},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings("[Velmo5]\r\n表示時間=0\r\n" + PathSection(harness, c.files));
    // Pictures at 0, 100 and 200 ms; the key in the third one's still wait.
    harness.Script("at 250 key\n");
    const RecordedRun run = RunRecorded(harness, std::nullopt);
    EXPECT_EQ(run.calls, c.calls) << c.what;
  }
}

// The window's creation (and for the line sweep the line width) comes after the read has begun,
// so that a platform reading on a thread of its own does both at once.
TEST(PictureReadAhead, the_first_entry_is_named_before_the_window_exists_and_a_movie_run_names_none) {
  struct Case {
    const char* what;
    std::string settings;
    std::vector<std::string> ahead_before_the_window;
    // The display's first calls of the run.
    std::vector<std::string> first_calls;
  };
  const Case cases[] = {
      {"no erase", "[Velmo5]\r\n表示時間=0\r\n", {"a.bmp"}, {"ahead a.bmp", "read a.bmp", "ahead b.bmp"}},
      {"the line sweep, whose line width comes before the window's set-up", "[Velmo5]\r\n画像処理=1\r\n",
       {"a.bmp"}, {"ahead a.bmp", "read a.bmp", "ahead b.bmp"}},
      {"the surround", "[Velmo5]\r\n画像処理=2\r\n", {"a.bmp"}, {"ahead a.bmp", "read a.bmp", "ahead b.bmp"}},
      {"movies", "[Velmo5]\r\n拡張子=mov\r\n", {}, {}},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(c.settings + PathSection(harness, {{"a.bmp", 4, 4}, {"b.bmp", 4, 4}}));
    harness.Script("at 150 key\n");
    const RecordedRun run = RunRecorded(harness, std::nullopt);
    EXPECT_EQ(run.ahead_before_the_window, c.ahead_before_the_window) << c.what;
    const std::vector<std::string> first(run.calls.begin(),
                                         run.calls.begin() + std::min(run.calls.size(), c.first_calls.size()));
    EXPECT_EQ(first, c.first_calls) << c.what;
    if (c.first_calls.empty()) {
      EXPECT_TRUE(run.calls.empty()) << c.what;
    }
  }
}

TEST(PictureReadAhead, a_quit_while_a_read_waits_ends_the_run_as_a_key_does) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n表示時間=0\r\n" + PathSection(harness, {{"a.bmp", 4, 4}, {"b.bmp", 4, 4}}));
  const RecordedRun run = RunRecorded(harness, 2);
  EXPECT_EQ(run.outcome.exit_code, 0);
  EXPECT_EQ(harness.trace.Lines("ReadPicture").size(), 1u) << "the interrupted read is traced";
  EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty()) << "a message came at the quit";
  // The second picture's turn: the clear of the first, its drop, then the window's unload.
  const std::vector<std::string> tail(run.ops.end() - 7, run.ops.end());
  const std::vector<std::string> expected = {"ClearWindow",    "DropPicture", "Title", "SetSaverRunning",
                                             "SetCursorShown", "Unload",      "Exit"};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(harness.Desktop().cursor_counter, 0);
  EXPECT_FALSE(harness.Desktop().saver_running);
  EXPECT_EQ(harness.Desktop().FindOurWindow("frmMain"), nullptr);
}

TEST(PictureReadAhead, a_picture_read_ahead_stands_only_for_the_same_file) {
  const FileStamp stamp{1'700'000'000'000'000'000, 4096, 77};
  FileStamp later = stamp;
  later.modified_ns += 100;
  FileStamp longer = stamp;
  longer.size += 1;
  FileStamp replaced = stamp;
  replaced.identity += 1;
  struct Case {
    const char* what;
    std::optional<FileStamp> before;
    std::optional<FileStamp> now;
    bool same;
  };
  const Case cases[] = {
      {"unchanged", stamp, stamp, true},
      {"written again 100 ns later", stamp, later, false},
      {"one byte longer", stamp, longer, false},
      {"another file renamed over it", stamp, replaced, false},
      {"gone since", stamp, std::nullopt, false},
      {"there only now", std::nullopt, stamp, false},
      {"missing both times", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SamePictureFile(c.before, c.now), c.same) << c.what;
}

TEST(PictureReadAhead, the_format_comes_from_the_first_bytes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PictureFormat> format;
  };
  using enum PictureFormat;
  const Case cases[] = {
      {"BMP", std::string("BM\x36\x00\x00\x00", 6), kBmp},
      {"BMP signature alone", "BM", kBmp},
      {"one byte of a BMP", "B", std::nullopt},
      {"lower-case bm", "bm\x36\x00", std::nullopt},
      {"OS/2 bitmap array", "BA\x36\x00", std::nullopt},
      {"JPEG (JFIF)", "\xFF\xD8\xFF\xE0\x00\x10", kJpeg},
      {"JPEG (Exif)", "\xFF\xD8\xFF\xE1\x12\x34", kJpeg},
      {"JPEG start of image without a third marker byte", "\xFF\xD8\x00\xE0", std::nullopt},
      {"two bytes of a JPEG", "\xFF\xD8", std::nullopt},
      {"GIF87a", "GIF87a", kGif},
      {"GIF89a", "GIF89a\x10\x00", kGif},
      {"GIF88a", "GIF88a", std::nullopt},
      {"GIF89 cut short", "GIF89", std::nullopt},
      {"PNG named .jpg", "\x89PNG\r\n\x1a\n", std::nullopt},
      {"TIFF (and camera RAW built on it)", std::string("II*\x00\x08\x00", 6), std::nullopt},
      {"HEIF", std::string("\x00\x00\x00\x18" "ftypheic", 12), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureFormatOf(c.bytes), c.format) << c.what;
}

}  // namespace
}  // namespace velmo
