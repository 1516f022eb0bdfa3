// Start-up on the simulated desktop: loading, the wallpaper-index advance, dispatch, the
// single-instance refusal and the final error path.
#include <gtest/gtest.h>

#include "startup/start_up.h"
#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::SimHarness;


TEST(StartUp, defaults_without_a_settings_file) {
  SimHarness harness;
  const std::optional<RuntimeState> state = harness.RunStartUp("/S");
  ASSERT_TRUE(state) << "the slideshow was not reached";
  EXPECT_EQ(state->folder_setting, "標準");
  EXPECT_EQ(state->folder_name, "zzz");
  EXPECT_EQ(state->image_folder, "C:\\velmo\\zzz\\");
  EXPECT_EQ(state->settings_dir, "C:\\velmo\\zzz\\");
  EXPECT_EQ(state->settings_file_name, "Velmo5.ini");
  EXPECT_EQ(state->effect_mode, "0");
  EXPECT_EQ(state->file_kind, "bjg");
  EXPECT_EQ(state->still_time, 3000);
  EXPECT_EQ(state->mouse_mode, 0);
  EXPECT_EQ(state->movie_size, "Original");
  EXPECT_EQ(state->wallpaper_index, "off");
  EXPECT_TRUE(state->settings_loaded);
  EXPECT_EQ(state->movie_ready, 1);
  EXPECT_FALSE(state->quit_flag);
  EXPECT_EQ(state->file_cursor, 0);
  EXPECT_EQ(state->current_file, "");
  EXPECT_EQ(state->failure_mode, FailureMode::kExit);
}

// An effect's parameters are checked only after a start with that effect chosen, so the test
// starts twice, rewriting the settings in between. Neither start has a Mode1 or Mode2 section,
// which is why the values are the defaults.
TEST(StartUp, effect_parameters_default_for_each_effect) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n画像処理=1\r\n");
  std::optional<RuntimeState> state = harness.RunStartUp("/S");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->line_sweep.sweep_interval, 500);
  EXPECT_EQ(state->line_sweep.line_thickness, 2);
  EXPECT_EQ(state->line_sweep.pass_count, 7);
  EXPECT_EQ(state->line_sweep.sweep_pause, 2000);
  EXPECT_EQ(state->line_sweep.spacing_base, 2);

  harness.WriteSettings("[Velmo5]\r\n画像処理=2\r\n");
  state = harness.RunStartUp("/S");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->frame_interval, 10);
}

// The simulated screen is 1024 by 768 pixels. At 12 twips per pixel the width is 1024 * 12 / 15 =
// 819.2 and keeps its fraction, while the height is 768 * 12 / 15 = 614.4 and is stored as the
// whole number 614. At 15 twips the factor cancels out.
TEST(StartUp, screen_size_is_twips_divided_by_fifteen) {
  struct Case {
    int twips_per_pixel;
    float screen_w;
    int screen_h;
  };
  for (const Case& c : {Case{15, 1024.0f, 768}, Case{12, 819.2f, 614}}) {
    SimHarness harness;
    harness.options.twips_per_pixel = c.twips_per_pixel;
    const std::optional<RuntimeState> state = harness.RunStartUp("/S");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->screen_w, c.screen_w) << "at " << c.twips_per_pixel << " twips per pixel";
    EXPECT_EQ(state->screen_h, c.screen_h) << "at " << c.twips_per_pixel << " twips per pixel";
  }
}

enum class Reached { kSaver, kDialog, kRefusal, kNothing };

// Whatever follows the first two characters has no say, so "/s:123" starts the saver like "/s". A
// leading blank counts as one of the two, so " /s" reaches nothing, while an empty command line
// opens the dialog.
TEST(StartUp, dispatches_on_the_first_two_characters_of_the_command_line) {
  struct Case {
    const char* command_line;
    Reached reached;
  };
  const Case cases[] = {
      {"/S", Reached::kSaver},     {"/s", Reached::kSaver},       {"/s:123", Reached::kSaver},
      {"/C", Reached::kDialog},    {"/c:1234", Reached::kDialog}, {"", Reached::kDialog},
      {"/a", Reached::kRefusal},   {"/A 77", Reached::kRefusal},  {"/p 1234", Reached::kNothing},
      {"/", Reached::kNothing},    {"x", Reached::kNothing},      {" /s", Reached::kNothing},
      {" /c", Reached::kNothing},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    const bool saver = harness.RunStartUp(c.command_line).has_value();
    // The first match wins. A start that opens the dialog counts as kDialog even if it showed a
    // message too, so kRefusal stands for a message without a dialog.
    const Reached reached = saver                               ? Reached::kSaver
                            : harness.dialog.opened > 0         ? Reached::kDialog
                            : !harness.Desktop().messages.empty() ? Reached::kRefusal
                                                                : Reached::kNothing;
    // The casts make a failure print the enumerators as plain numbers.
    EXPECT_EQ(static_cast<int>(reached), static_cast<int>(c.reached))
        << "command line '" << c.command_line << "'";
    if (c.reached == Reached::kNothing) {
      // The text after the check is evaluated only when the check fails, and then the trace has at
      // least one line, so front() is not called on an empty trace.
      EXPECT_TRUE(harness.trace.lines.empty())
          << "'" << c.command_line << "' touched the platform: " << harness.trace.lines.front();
    }
  }
}

TEST(StartUp, password_request_is_refused_with_its_message) {
  SimHarness harness;
  // Run goes on to the end of the program, so the trace closes with Exit. The traces that other
  // tests take from RunStartUp are compared without one.
  harness.Run("/A");
  const std::vector<std::string> expected_ops = {"SetSaverRunning", "SetCursorShown", "ShowMessage", "Exit"};
  EXPECT_EQ(harness.trace.Ops(), expected_ops);
  EXPECT_EQ(Field(harness.trace.lines[0], "running"), "false");
  EXPECT_EQ(Field(harness.trace.lines[1], "show"), "true");
  EXPECT_EQ(Field(harness.trace.lines[2], "text"),
            "設定は受け付けておりません！\r\n「心にきざんだから。」「木にのぼっちゃうぞ!!」「わんわん♀」");
  EXPECT_EQ(Field(harness.trace.lines[2], "icon"), "none");
  EXPECT_EQ(harness.dialog.opened, 0);
}

// All four command lines would otherwise lead to the saver, the dialog or the refusal. The empty
// trace shows that the check for the other window comes before the settings are read and before
// anything is done to the system.
TEST(StartUp, a_running_saver_window_ends_every_start_at_once) {
  for (const char* command_line : {"/S", "/C", "", "/A"}) {
    SimHarness harness;
    // A bad value would end in the error path if anything were read.
    harness.WriteSettings("[Velmo5]\r\n画像処理=abc\r\n");
    // "on" is the title the saver window itself carries when it is shown, so the title is what
    // marks a running instance.
    harness.options.other_windows = {"on"};
    EXPECT_FALSE(harness.RunStartUp(command_line)) << command_line;
    EXPECT_TRUE(harness.trace.lines.empty()) << command_line << ": " << harness.trace.lines.front();
    EXPECT_EQ(harness.dialog.opened, 0) << command_line;
  }
}

// The title has to match exactly: a trailing blank or other letter case is a different window.
// "xyz" is the title the error path gives its window, so an instance still waiting there does not
// block a new start.
TEST(StartUp, a_window_titled_otherwise_does_not_stop_it) {
  SimHarness harness;
  harness.options.other_windows = {"on ", "ON", "xyz"};
  EXPECT_TRUE(harness.RunStartUp("/S"));
}

// Checks what the error paths have in common: one message, one opened dialog, and the saver flag
// and cursor calls directly before the message. A failed ASSERT leaves only this helper; the
// calling test carries on with its own checks.
void ExpectStartUpFailure(SimHarness& harness, const std::string& context) {
  const std::vector<std::string> messages = harness.trace.Lines("ShowMessage");
  ASSERT_EQ(messages.size(), 1u) << context;
  EXPECT_EQ(Field(messages[0], "text"), "エラー発生！") << context;
  EXPECT_EQ(Field(messages[0], "icon"), "none") << context;
  EXPECT_EQ(harness.dialog.opened, 1) << context;
  const std::vector<std::string> ops = harness.trace.Ops();
  const auto message = std::find(ops.begin(), ops.end(), "ShowMessage");
  // The steps are counted back from the message because a window made earlier puts its own
  // operations at the front of the trace. Two entries must precede the message before the iterator
  // may be moved back by two.
  ASSERT_GE(message - ops.begin(), 2) << context;
  EXPECT_EQ(*(message - 2), "SetSaverRunning") << context;
  EXPECT_EQ(*(message - 1), "SetCursorShown") << context;
}

// Every failure of start-up ends in its error path. Before the saver window exists that is the
// whole trace; a window made by then is retitled and stays behind the dialog.
TEST(StartUp, failures_end_in_the_error_path) {
  struct ErrorPath {
    std::string name;
    std::string command_line;
    std::string settings;
    std::vector<sim::InjectedFault> faults;
    // The saver window made before the failure: it told the system that a saver runs, hid the
    // cursor and took the line width, and is retitled by the error path.
    bool window_made;
  };
  std::vector<ErrorPath> paths = {
      {"画像処理=abc", "/S", "[Velmo5]\r\n画像処理=abc\r\n", {}, false},
      {"画像処理 empty", "/S", "[Velmo5]\r\n画像処理=\r\n", {}, false},
      {"画像処理=40000, beyond 16 bits", "/S", "[Velmo5]\r\n画像処理=40000\r\n", {}, false},
      {"表示時間=abc with /C", "/C", "[Velmo5]\r\n表示時間=abc\r\n", {}, false},
      {"Mode1 時間間隔=abc", "/S", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n時間間隔=abc\r\n", {}, false},
      {"Mode1 線の太さ=abc", "/S", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=abc\r\n", {}, false},
      {"Mode1 線の太さ=40000, beyond 16 bits", "/S", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=40000\r\n", {},
       false},
      {"Mode1 線引き回数=abc", "/S", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線引き回数=abc\r\n", {}, false},
      {"Mode1 停止時間 empty", "/S", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n停止時間=\r\n", {}, false},
      {"Mode1 停止時間=3000000000, beyond 32 bits", "/S",
       "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n停止時間=3000000000\r\n", {}, false},
      {"Mode2 時間間隔=abc", "/S", "[Velmo5]\r\n画像処理=2\r\n[Mode2]\r\n時間間隔=abc\r\n", {}, false},
      // The window refuses the line width 0 after it has been made for it.
      {"Mode1 線の太さ=0", "/S", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=0\r\n", {}, true},
  };
  // The wallpaper index is read before the command line is dispatched, so a bad one fails even "/p
  // 1234" and "x", which otherwise do nothing. Three values with six command lines add 18 paths;
  // "40000" fails because it exceeds the 16-bit limit of 32767.
  for (const char* value : {"abc", "", "40000"}) {
    for (const char* command_line : {"/S", "/C", "", "/A", "/p 1234", "x"}) {
      paths.push_back({std::string("壁紙番号=") + value + " with '" + command_line + "'", command_line,
                       std::string("[壁紙]\r\n0=C:\\a.bmp\r\n壁紙番号=") + value + "\r\n", {}, false});
    }
  }
  // With effect 1 the window is made to set the line width, with the others at the set-up.
  for (const sim::FaultyOperation fault : {sim::FaultyOperation::kCreateSaverWindow, sim::FaultyOperation::kCreateMovieControl}) {
    // Either fault leaves no frmMain window and no operation ahead of the error path, whichever
    // effect is chosen, hence window_made is false for all six combinations.
    for (const char* effect : {"0", "1", "2"}) {
      paths.push_back({sim::OperationName(fault) + " failing, effect " + effect, "/S",
                       std::string("[Velmo5]\r\n画像処理=") + effect + "\r\n", {{fault, 0, std::nullopt}}, false});
    }
  }
  for (const ErrorPath& path : paths) {
    SimHarness harness;
    harness.options.faults = path.faults;
    harness.WriteSettings(path.settings);
    EXPECT_FALSE(harness.RunStartUp(path.command_line)) << path.name;
    ExpectStartUpFailure(harness, path.name);
    const std::vector<std::string> error_path = {"SetSaverRunning", "SetCursorShown", "ShowMessage"};
    std::vector<std::string> expected = error_path;
    if (path.window_made) {
      // The window's creation sets the flag and hides the cursor, the line width is then tried,
      // and the error path retitles the window before its own three steps. SetSaverRunning and
      // SetCursorShown therefore appear twice among the seven operations.
      expected = {"SetSaverRunning", "SetCursorShown", "SetLineWidth", "Title"};
      expected.insert(expected.end(), error_path.begin(), error_path.end());
    }
    EXPECT_EQ(harness.trace.Ops(), expected) << path.name;
    // The window is looked up by its name, which stays the same when the error path changes the
    // title.
    const sim::TopLevelWindow* window = harness.Desktop().FindOurWindow("frmMain");
    EXPECT_EQ(window != nullptr, path.window_made) << path.name;
    if (window != nullptr) {
      EXPECT_EQ(window->title, "xyz") << path.name;
      // Taking the first Title entry shows that the window was never titled "on" before the
      // failure.
      EXPECT_EQ(Field(harness.trace.Lines("Title").at(0), "title"), "xyz") << path.name;
    }
    // Creating the window lowers the counter from 0 to -1 and the error path raises it back to 0.
    // Without a window only the raise happens, which leaves 1.
    EXPECT_EQ(harness.Desktop().cursor_counter, path.window_made ? 0 : 1) << path.name;
  }
}

// The limit is strict: 16 keeps the pause of 3000, 17 sets it to 0. The sign is dropped, so -20
// gives the width 20 and loses its pause like 20 does. The 3000 differs from the default of 2000,
// so a kept pause must have come from the settings.
TEST(StartUp, lines_above_16_pixels_drop_the_pause_but_keep_their_width) {
  struct Case {
    const char* thickness;
    int width;
    int pause;
  };
  for (const Case& c : {Case{"16", 16, 3000}, Case{"17", 17, 0}, Case{"20", 20, 0}, Case{"-20", 20, 0}}) {
    SimHarness harness;
    harness.WriteSettings(std::string("[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=") + c.thickness +
                          "\r\n停止時間=3000\r\n");
    const std::optional<RuntimeState> state = harness.RunStartUp("/S");
    ASSERT_TRUE(state) << c.thickness;
    EXPECT_EQ(state->line_sweep.sweep_pause, c.pause) << "thickness " << c.thickness;
    EXPECT_EQ(state->line_sweep.line_thickness, c.width) << "thickness " << c.thickness;
    // The width handed to the window has to agree with the one kept in the state.
    EXPECT_EQ(Field(harness.trace.Lines("SetLineWidth").at(0), "width"), std::to_string(c.width)) << c.thickness;
  }
}

// Effect 1 is asked for, yet a movie run replaces it with "99". Both Mode1 values would end
// start-up in the error path if they were read, so reaching the slideshow proves that the section
// was passed over.
TEST(StartUp, movies_in_any_letter_case_force_no_erase_and_never_read_the_line_sweep_section) {
  for (const char* kind : {"mov", "MOV", "Mov"}) {
    SimHarness harness;
    harness.WriteSettings(std::string("[Velmo5]\r\n画像処理=1\r\n拡張子=") + kind +
                          "\r\n[Mode1]\r\n線の太さ=0\r\n時間間隔=abc\r\n");
    const std::optional<RuntimeState> state = harness.RunStartUp("/S");
    ASSERT_TRUE(state) << kind << ": a bad Mode1 section stopped a movie run";
    EXPECT_EQ(state->effect_mode, "99") << kind;
    EXPECT_EQ(state->file_kind, kind) << "the stored letters are kept";
    EXPECT_TRUE(harness.trace.Lines("SetLineWidth").empty()) << kind;
  }
}

TEST(StartUp, other_command_lines_never_read_the_effect_sections) {
  SimHarness harness;
  harness.WriteSettings("[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=abc\r\n[Mode2]\r\n時間間隔=abc\r\n");
  harness.RunStartUp("/C");
  EXPECT_EQ(harness.dialog.opened, 1);
  // The error path opens the dialog as well, so the opened count alone would not tell a normal /C
  // start from a failed one. The absence of a message does.
  EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty());
}

TEST(StartUp, image_folder_follows_the_folder_setting) {
  struct Case {
    const char* settings;
    const char* image_folder;
  };
  const Case cases[] = {
      {"[Velmo5]\r\nフォルダのパス=標準\r\n画像フォルダ=pics\r\n", "C:\\velmo\\pics\\"},
      {"[Velmo5]\r\nフォルダのパス=\r\n画像フォルダ=\r\n", "C:\\velmo\\zzz\\"},
      {"[Velmo5]\r\nフォルダのパス=D:\\photos\\\r\n", "D:\\photos\\"},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(c.settings);
    const std::optional<RuntimeState> state = harness.RunStartUp("/S");
    ASSERT_TRUE(state) << c.settings;
    EXPECT_EQ(state->image_folder, c.image_folder) << c.settings;
  }
}

// The index is raised by one and kept if the settings hold an entry of that number, otherwise it
// becomes 0. So 2 gives 3, while 4 gives 5, which has no entry, and wraps to 0. 1.5 is rounded to
// 2 first and gives 3. The word off stays as written, in either letter case.
TEST(StartUp, wallpaper_index_advances_in_memory_and_wraps) {
  struct Case {
    const char* stored;
    const char* advanced;
  };
  // A 16-bit index; the sum is taken beyond 16 bits. nullptr: start-up fails.
  const Case cases[] = {{"2", "3"},       {"4", "0"},         {"1.5", "3"},      {"-1", "0"},
                        {"off", "off"},   {"OFF", "OFF"},     {"32767", "32768"}, {"32768", nullptr},
                        {"-32768", "0"},  {"-32769", nullptr}};
  for (const Case& c : cases) {
    SimHarness harness;
    // The entry 32768 lies far beyond the others, so 32767 can advance to it. This shows that the
    // next entry itself is looked up, not a count of entries, and that the sum does not overflow
    // at 16 bits.
    const std::string settings = std::string("[壁紙]\r\n0=C:\\w0.bmp\r\n1=C:\\w1.bmp\r\n2=C:\\w2.bmp\r\n"
                                             "3=C:\\w3.bmp\r\n4=C:\\w4.bmp\r\n32768=C:\\far.bmp\r\n壁紙番号=") +
                                 c.stored + "\r\n";
    harness.WriteSettings(settings);
    const std::string before = harness.SettingsBytes();
    const std::optional<RuntimeState> state = harness.RunStartUp("/S");
    if (c.advanced == nullptr) {
      EXPECT_FALSE(state) << "stored " << c.stored << ": start-up reached the slideshow";
      // A failed start returns no state, so there is nothing further to compare for this case.
      continue;
    }
    ASSERT_TRUE(state) << c.stored;
    EXPECT_EQ(state->wallpaper_index, c.advanced) << "stored " << c.stored;
    EXPECT_EQ(harness.SettingsBytes(), before) << "start-up wrote the settings file";
  }
}

// The title must be set before the window shows, and the Show entry carrying "on" confirms it. The
// movie is placed at the middle of the 1024 by 768 screen, 512 and 384. The fields are read by
// position, so a change in the order of operations also moves these indexes.
TEST(StartUp, first_file_is_entry_zero_and_the_window_is_set_up_in_order) {
  SimHarness harness;
  harness.WriteSettings("[path]\r\n0=C:\\velmo\\zzz\\a.jpg\r\n1=C:\\velmo\\zzz\\b.jpg\r\n");
  const std::optional<RuntimeState> state = harness.RunStartUp("/S");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->current_file, "C:\\velmo\\zzz\\a.jpg");
  const std::vector<std::string> expected = {"SetSaverRunning", "SetCursorShown", "MoviePlace", "Title", "Show"};
  EXPECT_EQ(harness.trace.Ops(), expected);
  EXPECT_EQ(Field(harness.trace.lines[2], "left"), "512");
  EXPECT_EQ(Field(harness.trace.lines[2], "top"), "384");
  EXPECT_EQ(Field(harness.trace.lines[4], "title"), "on");
}

// Size words match in any letter case, and an empty or unknown word gives code 0. Full screen is a
// separate operation without a code to check, hence its nullptr.
TEST(StartUp, movie_size_is_applied_before_the_window_shows) {
  struct Case {
    const char* size;
    const char* op;
    const char* code;
  };
  const Case cases[] = {{"full", "MovieFullScreen", nullptr}, {"Double", "MovieWindowSize", "1"},
                        {"1/16", "MovieWindowSize", "2"},     {"1/4", "MovieWindowSize", "3"},
                        {"HALF", "MovieWindowSize", "4"},     {"", "MovieWindowSize", "0"},
                        {"Huge", "MovieWindowSize", "0"},     {"dOUBLE", "MovieWindowSize", "1"}};
  for (const Case& c : cases) {
    SimHarness harness;
    harness.WriteSettings(std::string("[Velmo5]\r\n拡張子=mov\r\nMovie Size=") + c.size + "\r\n");
    ASSERT_TRUE(harness.RunStartUp("/S")) << c.size;
    const std::vector<std::string> ops = harness.trace.Ops();
    // The size operation is third, after the saver flag and the cursor call from the window's
    // creation. The length is asserted first because ops[2] would otherwise read past the end of a
    // short trace.
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[2], c.op) << "size word '" << c.size << "'";
    if (c.code) {
      EXPECT_EQ(Field(harness.trace.lines[2], "code"), c.code) << c.size;
    }
  }
}

}  // namespace
}  // namespace velmo
