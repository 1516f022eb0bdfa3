// velmo-sim as a user runs it: its command line, its trace on standard output, its frames.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/sim_harness.h"
#include "support/trace_record.h"

namespace velmo {
namespace {

using testing::Field;

struct Output {
  int exit_code = -1;
  std::vector<std::string> lines;
};

Output RunVelmoSim(const std::string& arguments) {
  Output output;
  const std::string command = std::string(VELMO_SIM_BINARY) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::string text;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) text += buffer.data();
  const int status = pclose(pipe);
  output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    output.lines.push_back(text.substr(start, end - start));
  }
  return output;
}

TEST(VelmoSim, refuses_a_password_request_and_exits) {
  const Output output = RunVelmoSim("-- /A");
  ASSERT_EQ(output.lines.size(), 4u);
  EXPECT_EQ(output.lines[0], "{\"t\":0,\"op\":\"SetSaverRunning\",\"running\":false}");
  EXPECT_EQ(output.lines[1], "{\"t\":0,\"op\":\"SetCursorShown\",\"show\":true,\"counter\":1}");
  EXPECT_EQ(Field(output.lines[2], "op"), "ShowMessage");
  EXPECT_EQ(Field(output.lines[2], "text"),
            "設定は受け付けておりません！\r\n「心にきざんだから。」「木にのぼっちゃうぞ!!」「わんわん♀」");
  EXPECT_EQ(output.lines[3], "{\"t\":0,\"op\":\"Exit\",\"code\":0}");
  EXPECT_EQ(output.exit_code, 0);
}

TEST(VelmoSim, another_window_titled_on_ends_the_start_silently) {
  const Output output = RunVelmoSim("--other-window on -- /S");
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(Field(output.lines[0], "op"), "Exit");
}

TEST(VelmoSim, a_bad_command_line_is_refused_with_exit_code_2) {
  for (const char* arguments : {"/S", "--screen 0x5 -- /S", "--seed -1 -- /S", "--bogus 1 -- /S",
                                "--script /nonexistent/script -- /S", "--drive 9 -- /S"}) {
    const Output output = RunVelmoSim(arguments);
    EXPECT_EQ(output.exit_code, 2) << arguments;
    EXPECT_TRUE(output.lines.empty()) << arguments;
  }
}

TEST(VelmoSim, runs_a_saver_until_its_time_limit_and_writes_frames) {
  testing::SimHarness layout;
  layout.WriteSettings("[Velmo5]\r\n表示時間=300\r\n" + testing::PathSection(layout, {{"a.bmp", 64, 48}}));
  const std::filesystem::path frames = layout.DriveC() / "frames";
  const Output output = RunVelmoSim("--drive C=" + layout.DriveC().string() + " --frames " + frames.string() +
                                    " --until 1000 --screen 320x240 -- /S");
  ASSERT_FALSE(output.lines.empty());
  EXPECT_EQ(output.lines.back(), "{\"t\":1000,\"op\":\"Until\"}");
  EXPECT_EQ(output.exit_code, 0);
  int pngs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(frames)) pngs += entry.path().extension() == ".png";
  // Each picture is painted and later cleared: at least two frames per 400 ms turn.
  EXPECT_GE(pngs, 4);
}

TEST(VelmoSim, a_script_key_ends_the_saver) {
  testing::SimHarness layout;
  layout.WriteSettings("[Velmo5]\r\n表示時間=100\r\n" + testing::PathSection(layout, {{"a.bmp", 8, 8}}));
  const std::filesystem::path script = layout.DriveC() / "script.txt";
  std::ofstream(script) << "# a comment\nat 250 key\n";
  const Output output = RunVelmoSim("--drive C=" + layout.DriveC().string() + " --script " + script.string() + " -- /s");
  ASSERT_GE(output.lines.size(), 2u);
  EXPECT_EQ(Field(output.lines[output.lines.size() - 2], "op"), "Unload");
  EXPECT_EQ(Field(output.lines.back(), "op"), "Exit");
}

// velmo-sim opening the settings dialog (/C) in a fresh installation, driven by the script.
Output RunDialogScript(const std::string& script_text) {
  testing::SimHarness layout;
  const std::filesystem::path script = layout.DriveC() / "dialog.txt";
  std::ofstream(script) << script_text;
  return RunVelmoSim("--drive C=" + layout.DriveC().string() + " --script " + script.string() + " -- /C");
}

TEST(VelmoSim, a_script_drives_the_settings_dialog_through_a_whole_use) {
  const Output output = RunDialogScript("at 100 set txtSeishi 70000\n"
                                        "at 200 click cmdSAVE\n"
                                        "at 300 dump\n"
                                        "at 400 click cmdOK\n");
  std::vector<std::string> ops;
  for (const std::string& line : output.lines) ops.push_back(Field(line, "op").value_or("?"));
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.front(), "HorizontalExtent");
  EXPECT_EQ(ops[1], "Show");
  EXPECT_EQ(Field(output.lines[1], "title"), "Velmo 設定");
  std::vector<std::string> messages;
  std::string form;
  std::string still_time_written;
  for (const std::string& line : output.lines) {
    if (Field(line, "op") == "ShowMessage") messages.push_back(*Field(line, "text"));
    if (Field(line, "op") == "Form") form = line;
    if (Field(line, "op") == "WriteSetting" && Field(line, "key") == "表示時間") still_time_written = *Field(line, "value");
  }
  const std::vector<std::string> expected = {"あまり大きい数値はお勧めできません。",
                                             "やっぱり、６００００より上は認められません。却下します。"};
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(still_time_written, "60000");
  EXPECT_NE(form.find("\"txtSeishi\":{\"text\":\"60000\""), std::string::npos) << form;
  EXPECT_EQ(ops.back(), "Exit");
  EXPECT_EQ(output.exit_code, 0);
}

// 初期化 with 線を引いて消す resets only the line-sweep boxes, so the still time stays as typed.
TEST(VelmoSim, a_dump_shows_the_text_typed_into_a_box) {
  const Output output = RunDialogScript("at 100 set txtSeishi 9\n"
                                        "at 150 set txtSenTeishi 77\n"
                                        "at 200 select Combo1 1\n"
                                        "at 300 click cmdRESET\n"
                                        "at 400 dump\n");
  std::string form;
  for (const std::string& line : output.lines) {
    if (Field(line, "op") == "Form") form = line;
  }
  const std::pair<const char*, const char*> boxes[] = {
      {"txtSeishi", "9"}, {"txtSenTeishi", "2000"}, {"txtSenJikankaku", "500"}, {"lblSenTeishiAns", "2 秒"}};
  for (const auto& [name, text] : boxes) {
    const std::string expected = std::string("\"") + name + "\":{\"text\":\"" + text + "\"";
    EXPECT_NE(form.find(expected), std::string::npos) << expected << " not in " << form;
  }
}

// The keyboard alone: Tab to the file kinds, Down to BMP, Tab on through the dialog to SAVE, Enter.
TEST(VelmoSim, a_script_presses_the_dialogs_keys_for_the_focused_control) {
  std::string script = "at 100 press tab\nat 100 press tab\nat 100 press tab\nat 100 press tab\n"
                       "at 200 press down\nat 250 dump\n";
  // From BMP past the effect list, 初期化, the movie sizes, the mouse, six boxes and three buttons
  // to SAVE, back to OK, and Down within the buttons to SAVE again.
  for (int i = 0; i < 13; ++i) script += "at 300 press tab\n";
  script += "at 300 press shift+tab\nat 300 press down\nat 400 dump\nat 500 press enter\n";
  const Output output = RunDialogScript(script);
  std::vector<std::string> forms;
  std::string kind_written;
  for (const std::string& line : output.lines) {
    if (Field(line, "op") == "Form") forms.push_back(line);
    if (Field(line, "op") == "WriteSetting" && Field(line, "key") == "拡張子") kind_written = *Field(line, "value");
  }
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(Field(forms[0], "focus"), "Option4");
  EXPECT_NE(forms[0].find("\"Option4\":{\"text\":\"BMP\",\"visible\":true,\"value\":true}"), std::string::npos)
      << forms[0];
  EXPECT_EQ(Field(forms[1], "focus"), "cmdSAVE");
  EXPECT_EQ(kind_written, "bmp") << "expected Enter on SAVE to save the kind chosen with Down";
}

}  // namespace
}  // namespace velmo
