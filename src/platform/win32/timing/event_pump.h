// The event pump of Windows: dispatching the thread's messages, the saver's sleeps and waits, which
// dispatch while they last, and the clock they are timed by.
#pragma once

#include <windows.h>

#include <optional>

#include "core/event_pump.h"
#include "platform/win32/system/handler_exceptions.h"
#include "platform/win32/timing/sleep_timer.h"

namespace velmo::win32 {

// Dispatches the thread's window messages; handlers run inside DispatchMessageW.
class Win32EventPump : public EventPump, public Clock {
 public:
  explicit Win32EventPump(HandlerExceptions& handler_exceptions);
  void PumpEvents() override;
  // Dispatches the messages that come meanwhile, and ends after the one whose handler set
  // quit_flag.
  void Sleep(int milliseconds, const bool& quit_flag) override;
  // Waits for the next message to arrive, or for the time given, then dispatches all pending.
  void WaitEvents(int milliseconds) override;
  long long NowMilliseconds() override;

 private:
  HandlerExceptions& handler_exceptions_;
  LARGE_INTEGER start_{};
  LARGE_INTEGER frequency_{};
  // Made at the first sleep: a settings dialog alone never sleeps.
  std::optional<SleepTimer> sleep_timer_;
};

}  // namespace velmo::win32
