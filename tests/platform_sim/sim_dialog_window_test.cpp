// The simulated settings dialog window: its place in the desktop's window list, the scripted
// user's actions reaching the dialog's events, and the Form line of a dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failure.h"
#include "dialog/dialog_form.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/desktop/sim_dialog_window.h"
#include "platform/sim/desktop/sim_script.h"
#include "platform/sim/desktop/sim_system.h"
#include "platform_sim/recording_dialog_events.h"
#include "support/trace_record.h"
#include "trace/tracer.h"

namespace velmo::sim {
namespace {

using dialog_test::RecordingDialogEvents;

// The JSON object of one control in a Form line, from its opening brace to its closing one;
// enough for the test's controls, whose texts hold no braces.
std::string ControlObject(const std::string& line, const std::string& name) {
  const std::size_t start = line.find("\"" + name + "\":{");
  if (start == std::string::npos) return "";
  const std::size_t open = line.find('{', start);
  return line.substr(open, line.find('}', open) - open + 1);
}

class SimDialogWindowTest : public ::testing::Test {
 protected:
  SimDialogWindowTest() {
    form_["lstDir"].items = {".", "..", "pictures"};
    form_["lstDir"].index = 0;
    form_["Combo1"].items = {"プレーン", "線を引いて消す"};
    form_["Combo1"].index = 1;
    form_["Combo1"].text = "線を引いて消す";
    form_["Drive1"].items = {"c:", "d:"};
    form_["Drive1"].index = 0;
    form_["File2"].items = {"a.bmp"};
    form_["Option1"].value = true;
  }

  void CreateAndShow() {
    window_.Create(form_, events_);
    window_.Show();
  }

  // Runs the script's lines through the event pump at their time.
  void Perform(const std::string& script_text) {
    const ScriptParseResult script = ParseScript(script_text);
    ASSERT_FALSE(script.error) << *script.error;
    for (const ScriptAction& action : script.actions) desktop_.script.push_back(action);
    desktop_.AdvanceTo(desktop_.script.back().at_ms);
    pump_.PumpEvents();
  }

  SimDesktop desktop_{SimOptions{}};
  SimEventPump pump_{desktop_};
  velmo::testing::TraceRecord trace_;
  Tracer tracer_{pump_, trace_};
  SimDialogWindow window_{desktop_, tracer_};
  DialogForm form_;
  RecordingDialogEvents events_;
};

TEST_F(SimDialogWindowTest, CreateAddsTheHiddenWindowWithTheCaptionAndShowShowsIt) {
  window_.Create(form_, events_);
  const TopLevelWindow* window = desktop_.FindOurWindow("frmSet");
  ASSERT_NE(window, nullptr) << "expected a window frmSet on the desktop";
  EXPECT_EQ(window->title, "Velmo 設定");
  EXPECT_FALSE(window->visible) << "expected the window hidden until Show";
  EXPECT_EQ(window_.Controls().size(), form_.Controls().size());

  window_.SetCaption("新しい題");
  window_.Place(2490, 1995);
  window_.Show();
  EXPECT_EQ(window->title, "新しい題");
  EXPECT_TRUE(window->visible) << "expected the window visible after Show";
  EXPECT_EQ(window_.Left(), 2490);
  EXPECT_EQ(window_.Top(), 1995);
}

TEST_F(SimDialogWindowTest, ASecondCreateWhileTheWindowExistsIsAFailure) {
  window_.Create(form_, events_);
  EXPECT_THROW(window_.Create(form_, events_), Failure);
}

TEST_F(SimDialogWindowTest, RefreshReplacesTheWindowsCopyOfTheControl) {
  window_.Create(form_, events_);
  DialogControl text = form_["Text2"];
  text.text = "my pictures";
  text.visible = false;
  window_.Refresh(text);
  ASSERT_NE(window_.Control("Text2"), nullptr);
  EXPECT_EQ(window_.Control("Text2")->text, "my pictures");
  EXPECT_FALSE(window_.Control("Text2")->visible);

  DialogControl unknown;
  unknown.name = "Text99";
  EXPECT_THROW(window_.Refresh(unknown), Failure);
}

TEST_F(SimDialogWindowTest, ScriptActionsReachTheDialogsEventsWithTheirArguments) {
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"at 10 click cmdSAVE", "Clicked cmdSAVE"},
      {"at 10 click Option2", "Clicked Option2"},
      {"at 10 set Text2  two  blanks ", "TextChanged Text2 [ two  blanks ]"},
      {"at 10 set txtSeishi ", "TextChanged txtSeishi []"},
      {"at 10 select Combo1 1", "ItemSelected Combo1 1"},
      {"at 10 select Drive1 1", "ItemSelected Drive1 1"},
      {"at 10 select lstDir 2", "ItemSelected lstDir 2"},
      {"at 10 dblclick lstDir 1", "DoubleClicked lstDir 1"},
      {"at 10 dblclick File2 0", "DoubleClicked File2 0"},
      {"at 10 type lstKabe 46", "KeyPressed lstKabe 46"},
      {"at 10 type Drive1 13", "KeyPressed Drive1 13"},
      {"at 10 close", "CloseBox"},
  };
  CreateAndShow();
  for (const Case& action : cases) {
    events_.events.clear();
    Perform(action.line);
    EXPECT_EQ(events_.events, std::vector<std::string>{action.expected}) << "after " << action.line;
  }
}

TEST_F(SimDialogWindowTest, ActionsThatFitNoControlAreReportedAndIgnored) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"at 7 click cmdNothing", "velmo-sim: at 7: click cmdNothing: the settings dialog has no control cmdNothing"},
      {"at 7 click Frame1", "velmo-sim: at 7: click Frame1: the control Frame1 does not take this action"},
      {"at 7 select cmdOK 0", "velmo-sim: at 7: select cmdOK 0: the control cmdOK does not take this action"},
      {"at 7 set Option1 x", "velmo-sim: at 7: set Option1 x: the control Option1 does not take this action"},
      {"at 7 select lstDir 3", "velmo-sim: at 7: select lstDir 3: the control lstDir has 3 items"},
      {"at 7 select lstKabe 0", "velmo-sim: at 7: select lstKabe 0: the control lstKabe has 0 items"},
      {"at 7 dblclick Combo1 0", "velmo-sim: at 7: dblclick Combo1 0: the control Combo1 does not take this action"},
      {"at 7 dblclick File2 1", "velmo-sim: at 7: dblclick File2 1: the control File2 has 1 items"},
      {"at 7 type Label4 13", "velmo-sim: at 7: type Label4 13: the control Label4 does not take this action"},
  };
  CreateAndShow();
  for (const Case& action : cases) {
    ::testing::internal::CaptureStderr();
    Perform(action.line);
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(events_.events, std::vector<std::string>{}) << "expected no event after " << action.line;
    EXPECT_EQ(reported, std::string(action.message) + "; ignored\n");
  }
}

TEST_F(SimDialogWindowTest, ActionsBeforeShowReachNothing) {
  window_.Create(form_, events_);
  ::testing::internal::CaptureStderr();
  Perform("at 3 click cmdOK");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "velmo-sim: at 3: click cmdOK: the settings dialog is not shown; ignored\n");
  EXPECT_EQ(events_.events, std::vector<std::string>{});
}

TEST_F(SimDialogWindowTest, UnloadRemovesTheWindowAndLaterActionsReachNothing) {
  CreateAndShow();
  window_.Unload();
  EXPECT_EQ(desktop_.FindOurWindow("frmSet"), nullptr) << "expected frmSet gone from the desktop";
  EXPECT_FALSE(desktop_.dialog_action_handler) << "expected no dialog action handler after Unload";
  Perform("at 5 click cmdSAVE\nat 5 dump");
  EXPECT_EQ(events_.events, std::vector<std::string>{});
  EXPECT_EQ(trace_.lines, std::vector<std::string>{});
}

TEST_F(SimDialogWindowTest, AnUnloadInsideAHandlerStopsTheActionsOfTheSameDispatch) {
  CreateAndShow();
  events_.on_click["cmdOK"] = [this] { window_.Unload(); };
  Perform("at 20 click cmdOK\nat 20 click cmdSAVE\nat 20 close");
  EXPECT_EQ(events_.events, std::vector<std::string>{"Clicked cmdOK"});
}

TEST_F(SimDialogWindowTest, DumpTracesEveryControlWithTheFieldsOfItsKind) {
  CreateAndShow();
  DialogControl label = form_["lblSeishiAns"];
  label.text = "3 \"秒\"";
  window_.Refresh(label);
  Perform("at 40 dump");
  ASSERT_EQ(trace_.lines.size(), 1u) << "expected one Form line";
  const std::string& line = trace_.lines[0];
  EXPECT_EQ(velmo::testing::Field(line, "t"), "40");
  EXPECT_EQ(velmo::testing::Field(line, "op"), "Form");
  EXPECT_EQ(velmo::testing::Field(line, "window"), "frmSet");

  struct Expected {
    const char* control;
    const char* object;
  };
  const Expected expected[] = {
      {"Frame1", R"({"text":"フォルダとファイル","visible":true})"},
      {"Option1", R"({"text":"標準","visible":true,"value":true})"},
      {"Option2", R"({"text":"カスタム","visible":true,"value":false})"},
      {"Combo1", R"({"text":"線を引いて消す","visible":true,"items":["プレーン","線を引いて消す"],"index":1})"},
      {"lstDir", R"({"visible":true,"items":[".","..","pictures"],"index":0})"},
      {"Drive1", R"({"text":"","visible":true,"items":["c:","d:"],"index":0})"},
      {"File2", R"({"visible":true,"items":["a.bmp"],"index":-1})"},
      {"lstKabe", R"({"visible":true,"items":[],"index":-1})"},
      {"lblSeishiAns", R"({"text":"3 \"秒\"","visible":true})"},
      {"cmdSAVE", R"({"text":"SAVE","visible":true})"},
  };
  for (const Expected& control : expected) {
    EXPECT_EQ(ControlObject(line, control.control), control.object) << "the Form line's " << control.control;
  }
  EXPECT_EQ(velmo::testing::Field(ControlObject(line, "lblSeishiAns"), "text"), "3 \"秒\"");
}

TEST_F(SimDialogWindowTest, DumpListsTheControlsInTheFormsOrder) {
  CreateAndShow();
  Perform("at 0 dump");
  ASSERT_EQ(trace_.lines.size(), 1u) << "expected one Form line";
  std::size_t previous = 0;
  for (const DialogControl& control : form_.Controls()) {
    const std::size_t at = trace_.lines[0].find("\"" + control.name + "\":{");
    ASSERT_NE(at, std::string::npos) << "expected " << control.name << " in the Form line";
    EXPECT_GT(at, previous) << control.name << " out of the form's order";
    previous = at;
  }
}

TEST_F(SimDialogWindowTest, MeasuresSixPixelsForEveryCodePage932Byte) {
  struct Case {
    const char* text;
    int twips;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3 * 6 * 15},
      {"壁紙", 4 * 6 * 15},
      {"ﾋﾞｯﾄﾏｯﾌﾟ", 8 * 6 * 15},
      {"C:\\壁紙\\a.bmp", 13 * 6 * 15},
  };
  for (const Case& measured : cases) {
    EXPECT_EQ(window_.TextWidthTwips(measured.text), measured.twips) << "width of [" << measured.text << "]";
  }
  EXPECT_EQ(window_.TwipsPerPixelX(), 15);
}

TEST_F(SimDialogWindowTest, MeasuresInTheDesktopsTwipsPerPixel) {
  SimOptions options;
  options.twips_per_pixel = 12;
  SimDesktop desktop(options);
  SimDialogWindow window(desktop, tracer_);
  EXPECT_EQ(window.TwipsPerPixelX(), 12);
  EXPECT_EQ(window.TextWidthTwips("あa"), 3 * 6 * 12);
}

TEST_F(SimDialogWindowTest, RecordsTheHorizontalExtentOfEachList) {
  window_.Create(form_, events_);
  EXPECT_EQ(window_.HorizontalExtent("lstKabe"), std::nullopt);
  window_.SetHorizontalExtent("lstKabe", 7);
  window_.SetHorizontalExtent("lstKabe", 85);
  EXPECT_EQ(window_.HorizontalExtent("lstKabe"), 85);
}

TEST_F(SimDialogWindowTest, TheKeysMoveTheFocusAndReachTheControlWithItAsOnWindows) {
  struct Step {
    const char* line;
    std::vector<std::string> events;
    const char* focus_after;
  };
  // The stand-in core changes nothing: an option the arrow moves to stays unselected, so each
  // arrival is reported; the lists keep their current item.
  const Step steps[] = {
      {"at 1 press down", {"Clicked Option2"}, "Option2"},
      {"at 1 press up", {}, "Option1"},
      {"at 1 press tab", {}, "Text2"},
      {"at 1 press tab", {}, "Drive1"},
      {"at 1 press down", {"ItemSelected Drive1 1"}, "Drive1"},
      {"at 1 press enter", {"KeyPressed Drive1 13"}, "Drive1"},
      {"at 1 press esc", {"KeyPressed Drive1 27"}, "Drive1"},
      {"at 1 press tab", {}, "lstDir"},
      {"at 1 press space", {"KeyPressed lstDir 32"}, "lstDir"},
      {"at 1 press up", {"ItemSelected lstDir 0"}, "lstDir"},
      {"at 1 type lstDir 112", {"KeyPressed lstDir 112", "ItemSelected lstDir 2"}, "lstDir"},
      {"at 1 press shift+tab", {}, "Drive1"},
      {"at 1 click cmdSAVE", {"Clicked cmdSAVE"}, "cmdSAVE"},
      {"at 1 press enter", {"Clicked cmdSAVE"}, "cmdSAVE"},
      {"at 1 press space", {"Clicked cmdSAVE"}, "cmdSAVE"},
      {"at 1 press esc", {}, "cmdSAVE"},
      {"at 1 press left", {}, "cmdOK"},
      {"at 1 press right", {}, "cmdSAVE"},
      {"at 1 press right", {}, "cmdJOHO"},
      {"at 1 set txtSeishi 5", {"TextChanged txtSeishi [5]"}, "txtSeishi"},
      {"at 1 press enter", {}, "txtSeishi"},
      {"at 1 press up", {}, "txtSeishi"},
      {"at 1 press tab", {}, "txtSenJikankaku"},
      {"at 1 click Option7", {"Clicked Option7"}, "Option7"},
      {"at 1 press space", {"Clicked Option7"}, "Option7"},
      {"at 1 press enter", {}, "Option7"},
      {"at 1 select Combo1 0", {"ItemSelected Combo1 0"}, "Combo1"},
      // The stand-in kept the current item at the last one: the list chooses it again.
      {"at 1 press right", {"ItemSelected Combo1 1"}, "Combo1"},
  };
  CreateAndShow();
  EXPECT_EQ(window_.Focus(), "Option1") << "expected the first tab stop focused at Show";
  for (const Step& step : steps) {
    events_.events.clear();
    Perform(step.line);
    EXPECT_EQ(events_.events, step.events) << "after " << step.line;
    EXPECT_EQ(window_.Focus(), step.focus_after) << "after " << step.line;
  }
}

TEST_F(SimDialogWindowTest, SpaceInATextBoxIsReportedAndTypesNothing) {
  CreateAndShow();
  Perform("at 1 set Text2 abc");
  events_.events.clear();
  ::testing::internal::CaptureStderr();
  Perform("at 2 press space");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "velmo-sim: press space: a text box's text is typed with 'set'; ignored\n");
  EXPECT_EQ(events_.events, std::vector<std::string>{});
  EXPECT_EQ(window_.Control("Text2")->text, "abc");
}

TEST_F(SimDialogWindowTest, AFocusedControlThatIsHiddenGivesTheFocusToTheNextTabStop) {
  CreateAndShow();
  Perform("at 1 press tab");
  ASSERT_EQ(window_.Focus(), "Text2");
  DialogControl hidden = form_["Text2"];
  hidden.visible = false;
  window_.Refresh(hidden);
  EXPECT_EQ(window_.Focus(), "Drive1");
  // A frame hidden around the focused control hides it too.
  Perform("at 2 click cmdToroku");
  EXPECT_EQ(window_.Focus(), "Drive1") << "expected no focus on a control inside the hidden frame 壁紙チェンジャー";
  DialogControl frame = form_["Frame1"];
  frame.visible = false;
  window_.Refresh(frame);
  EXPECT_EQ(window_.Focus(), "Combo1") << "expected the first tab stop after the hidden frame フォルダとファイル";
}

TEST_F(SimDialogWindowTest, DumpNamesTheControlWithTheFocus) {
  CreateAndShow();
  Perform("at 1 press tab\nat 2 dump");
  ASSERT_EQ(trace_.lines.size(), 1u) << "expected one Form line";
  EXPECT_EQ(velmo::testing::Field(trace_.lines[0], "focus"), "Text2");
}

}  // namespace
}  // namespace velmo::sim
