// Closing the saver window: the window leaves the screen before anything else, then the title,
// the saver-running flag and the cursor are given back, and the window is destroyed last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/saver_window.h"

namespace velmo {
namespace {

// The window's port and the system services write each call into one list, in order.
using CallLog = std::vector<std::string>;

class LoggingPort : public SaverWindowPort {
 public:
  explicit LoggingPort(CallLog& log) : log_(log) {}
  void Create(SaverWindowHandlers&) override { log_.push_back("create"); }
  void SetTitle(const std::string& title) override { log_.push_back("title " + title); }
  void SetBackgroundBlack() override { log_.push_back("black"); }
  void Show() override { log_.push_back("show"); }
  void Hide() override { log_.push_back("hide"); }
  void Unload() override { log_.push_back("destroy"); }

 private:
  CallLog& log_;
};

class LoggingSystem : public SystemServices {
 public:
  explicit LoggingSystem(CallLog& log) : log_(log) {}
  TwipsSize ScreenTwips() override { return {15360, 11520}; }
  int SetCursorShown(bool show) override {
    log_.push_back(show ? "cursor shown" : "cursor hidden");
    return 0;
  }
  void SetSaverRunning(bool running) override { log_.push_back(running ? "running" : "not running"); }
  void ShowMessage(const std::string&, MessageIcon) override { log_.push_back("message"); }
  bool SaverIsSecure() override { return false; }
  void LockSession() override { log_.push_back("lock"); }
  bool OnUsersDesktop() override { return true; }

 private:
  CallLog& log_;
};

TEST(SaverWindowClosing, the_window_leaves_the_screen_before_the_system_gets_its_state_back) {
  CallLog log;
  RuntimeState state;
  LoggingPort port(log);
  LoggingSystem system(log);
  SaverWindow window(state, port, system);
  window.EnsureCreated();
  window.SetTitle("on");
  log.clear();
  window.Unload();
  const std::vector<std::string> expected = {"hide", "title xyz", "not running", "cursor shown", "destroy"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(window.Exists());
  log.clear();
  window.Unload();
  EXPECT_TRUE(log.empty()) << "a window closed already is closed again";
}

}  // namespace
}  // namespace velmo
