// The simulated desktop's system services, event dispatch, clock and start-up environment.
#pragma once

#include "core/event_pump.h"
#include "core/system_services.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "program/startup_environment.h"

namespace velmo::sim {

class SimSystemServices : public SystemServices {
 public:
  explicit SimSystemServices(SimDesktop& desktop) : desktop_(desktop) {}
  TwipsSize ScreenTwips() override;
  int SetCursorShown(bool show) override;
  void SetSaverRunning(bool running) override { desktop_.saver_running = running; }
  // The simulated user presses OK at once.
  void ShowMessage(const std::string& text, MessageIcon icon) override;
  bool SaverIsSecure() override { return desktop_.Options().saver_secure; }
  void LockSession() override { ++desktop_.session_locks; }
  bool OnUsersDesktop() override { return !desktop_.Options().logon_desktop; }

 private:
  SimDesktop& desktop_;
};

// Dispatches the script's actions when the virtual clock has reached them, and the saver
// window's pending paint after the input, as Windows sends paints after input.
class SimEventPump : public EventPump, public Clock {
 public:
  explicit SimEventPump(SimDesktop& desktop) : desktop_(desktop) {}
  void PumpEvents() override;
  // Dispatches the script's actions that fall inside the sleep, each at its own time; the clock
  // stops at the one after which quit_flag is set.
  void Sleep(int milliseconds, const bool& quit_flag) override;
  // Advances the clock to the next scripted action or by the time given, whichever comes first.
  void WaitEvents(int milliseconds) override;
  long long NowMilliseconds() override { return desktop_.Now(); }

 private:
  bool EventDue() const;
  void Dispatch(const ScriptAction& action);

  SimDesktop& desktop_;
};

class SimStartupEnvironment : public StartupEnvironment {
 public:
  explicit SimStartupEnvironment(SimDesktop& desktop) : desktop_(desktop) {}
  bool TopLevelWindowExists(const std::string& title) override { return desktop_.TitleExists(title); }
  std::string ApplicationFolder() override { return desktop_.Options().application_folder; }
  std::string CommandLine() override { return desktop_.Options().command_line; }
  std::uint32_t ClockSeed() override { return desktop_.Options().seed; }

 private:
  SimDesktop& desktop_;
};

}  // namespace velmo::sim
