// What every failure path does before its message: in a saver run whose session the system
// secures, the session is locked first, once; on the logon screen's desktop nothing is shown at
// all and the program ends.
#include <gtest/gtest.h>

#include "core/failure.h"
#include "support/sim_harness.h"

namespace velmo {
namespace {

using testing::Field;
using testing::SimHarness;

// Runs failing starts on the simulated desktop and checks what the user and the system see of
// them. One table of command lines and settings feeds three of the tests: with the secure setting,
// with and without it side by side, and on the logon desktop. Each case gets its own harness,
// whose options and settings must be in place before the run starts, and the messages, lock counts
// and trace are read after it. The other two tests cover a second failure within one run and a
// logon run that does not fail.
struct FailurePath {
  const char* name;
  const char* command_line;
  std::string settings;
  // Whether it is a saver run's failure, whose session a secure setting locks.
  bool saver_failure;
  // Rows that leave this out get true, which works only while it stays the last member, because
  // the braces fill the members in order.
  bool dialog_opens = true;  // the paint handler's give-up ends the program after its message
};

// Returns the table by value, so each loop walks its own copy, which lives until that loop ends.
std::vector<FailurePath> FailurePaths() {
  return {
      {"/S, giving up on an empty list", "/S", "[Velmo5]\r\n[path]\r\n0=\r\n", true},
      {"/S, giving up on a missing picture", "/S", "[Velmo5]\r\n[path]\r\n0=C:\\nothing.bmp\r\n", true},
      {"/S, the error path before the window", "/S", "[Velmo5]\r\n画像処理=abc\r\n", true},
      {"/S, the error path after the window", "/S", "[Velmo5]\r\n画像処理=1\r\n[Mode1]\r\n線の太さ=0\r\n", true},
      {"/s:123, the error path in the loading", "/s:123", "[壁紙]\r\n壁紙番号=abc\r\n", true},
      {"/S, the paint handler's give-up", "/S", "[Velmo5]\r\n拡張子=mov\r\n[path]\r\n0=C:\\none.avi\r\n", true, false},
      {"/C, the error path in the loading", "/C", "[壁紙]\r\n壁紙番号=abc\r\n", false},
      {"no command line, the error path in the loading", "", "[壁紙]\r\n壁紙番号=abc\r\n", false},
      {"/A, the error path in the loading", "/A", "[壁紙]\r\n壁紙番号=abc\r\n", false},
  };
}

TEST(FailureMessage, a_secured_saver_run_locks_the_session_before_its_first_message) {
  for (const FailurePath& path : FailurePaths()) {
    SimHarness harness;
    harness.options.saver_secure = true;
    harness.WriteSettings(path.settings);
    harness.Run(path.command_line);
    const std::vector<sim::RecordedMessage>& messages = harness.Desktop().messages;
    // Fatal on purpose: the next checks read the first message, which must exist.
    ASSERT_EQ(messages.size(), 1u) << path.name;
    const int expected_locks = path.saver_failure ? 1 : 0;
    // The count stored with the message is the one from the moment the box opened. A lock taken
    // after the box would leave 0 here and 1 at the end, so both counts are needed to prove the
    // order and that no second lock followed.
    EXPECT_EQ(messages.front().session_locks, expected_locks) << path.name << ": locks when the box opened";
    EXPECT_EQ(harness.Desktop().session_locks, expected_locks) << path.name << ": locks at the end";
    EXPECT_EQ(harness.dialog.opened, path.dialog_opens ? 1 : 0) << path.name;
  }
}

TEST(FailureMessage, without_the_secure_setting_nothing_is_locked_and_the_run_is_the_same) {
  for (const FailurePath& path : FailurePaths()) {
    SimHarness secured;
    secured.options.saver_secure = true;
    secured.WriteSettings(path.settings);
    secured.Run(path.command_line);
    SimHarness plain;
    plain.WriteSettings(path.settings);
    plain.Run(path.command_line);
    EXPECT_EQ(plain.Desktop().session_locks, 0) << path.name;
    // The traces can be equal only if locking adds no line to them, which is why locks are counted
    // on the desktop instead.
    EXPECT_EQ(plain.trace.lines, secured.trace.lines) << path.name << ": the traces differ";
    EXPECT_EQ(plain.dialog.opened, secured.dialog.opened) << path.name;
  }
}

// Gives up on the first call, as a dialog whose loading fails would; opens on the next.
class DialogFailingOnce : public SettingsDialogEntry {
 public:
  void OpenSettingsDialog() override {
    // The count rises before it is tested, so the call that throws is counted as well: 1 throws, 2
    // returns.
    if (++calls == 1) throw Failure("the dialog could not load");
  }
  int calls = 0;
};

TEST(FailureMessage, a_second_failure_message_of_the_run_finds_the_session_locked_already) {
  SimHarness harness;
  harness.options.saver_secure = true;
  harness.WriteSettings("[Velmo5]\r\n[path]\r\n0=C:\\nothing.bmp\r\n");
  DialogFailingOnce dialog;
  // The harness's own dialog never throws, so the program is run directly with this one on a
  // platform from the same harness; the harness still shows the desktop afterwards.
  sim::RunProgram(harness.NewPlatform("/S"), dialog);
  const std::vector<sim::RecordedMessage>& messages = harness.Desktop().messages;
  ASSERT_EQ(messages.size(), 2u) << "the give-up's message, then start-up's error message";
  EXPECT_EQ(messages[0].text, "画像orムービーファイルがないカモ♪\r\nファイルの入ったフォルダの位置を確かめて下さい。");
  EXPECT_EQ(messages[1].text, "エラー発生！");
  EXPECT_EQ(messages[0].session_locks, 1);
  // Locking once per message would give 2 here.
  EXPECT_EQ(messages[1].session_locks, 1);
  EXPECT_EQ(harness.Desktop().session_locks, 1);
  EXPECT_EQ(dialog.calls, 2);
}

TEST(FailureMessage, on_the_logon_desktop_a_failure_shows_nothing_and_ends_the_program) {
  for (const FailurePath& path : FailurePaths()) {
    SimHarness harness;
    harness.options.logon_desktop = true;
    // The secure setting is on as well, so the zero locks below come from the logon desktop and
    // not from a missing setting.
    harness.options.saver_secure = true;
    harness.WriteSettings(path.settings);
    const sim::RunOutcome outcome = harness.Run(path.command_line);
    EXPECT_TRUE(harness.Desktop().messages.empty()) << path.name;
    EXPECT_TRUE(harness.trace.Lines("ShowMessage").empty()) << path.name;
    EXPECT_EQ(harness.dialog.opened, 0) << path.name << ": the settings dialog opened";
    EXPECT_EQ(harness.Desktop().session_locks, 0) << path.name;
    EXPECT_EQ(outcome.end, sim::RunEnd::kExit) << path.name;
    EXPECT_EQ(outcome.exit_code, 0) << path.name;
    EXPECT_FALSE(harness.Desktop().saver_running) << path.name;
    ASSERT_FALSE(harness.trace.lines.empty()) << path.name;
    EXPECT_EQ(Field(harness.trace.lines.back(), "op"), "Exit") << path.name;
    // The system gets its state back before the program ends: the flag cleared, the cursor shown.
    const std::vector<std::string> cursor = harness.trace.Lines("SetCursorShown");
    // Only the last call counts, since a run may hide the cursor before it shows it again. A run
    // that never touched the cursor has no last line to read.
    if (!cursor.empty()) {
      EXPECT_EQ(Field(cursor.back(), "show"), "true") << path.name;
    }
  }
}

TEST(FailureMessage, on_the_logon_desktop_a_run_without_failure_goes_on_as_always) {
  SimHarness harness;
  harness.options.logon_desktop = true;
  const std::string pictures = testing::PathSection(harness, {{"a.bmp", 8, 8}});
  // A still time of 1000 with the key at 2500 leaves the run time to draw before it is ended.
  harness.WriteSettings("[Velmo5]\r\n表示時間=1000\r\n" + pictures);
  harness.Script("at 2500 key\n");
  harness.Run("/S");
  EXPECT_FALSE(harness.trace.Lines("DrawPicture").empty());
  EXPECT_EQ(harness.trace.Lines("Unload").size(), 1u);
  EXPECT_EQ(harness.Desktop().messages.size(), 0u);
}

}  // namespace
}  // namespace velmo
