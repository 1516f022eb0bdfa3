// How a sleep of the saver waits on Windows: for its time or until a message comes, whichever is
// first. Where Windows has high-resolution waitable timers (Windows 10 1803 on), one of them wakes
// the thread on time without changing the system's tick; elsewhere the wait has a timeout, and the
// sleeps that the default tick would stretch too much hold the 1 ms period while they last.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/win32/system/handles.h"
#include "platform/win32/timing/timer_resolution.h"

namespace velmo::win32 {

class SleepTimer {
 public:
  // Makes the high-resolution timer when the system has that kind; otherwise the waits time out.
  SleepTimer();

  // One sleep, from its start to its due time.
  class TimedWait {
   public:
    // Waits until the due time or a message for the thread, whichever comes first; gives true for
    // a message, false once the time is up.
    bool WaitForMessage();

   private:
    friend class SleepTimer;
    TimedWait(HANDLE high_resolution_timer, int milliseconds);

    HANDLE high_resolution_timer_;
    LARGE_INTEGER due_{};
    LARGE_INTEGER frequency_{};
    std::optional<TimerResolution> fine_period_;
  };

  // Starts a sleep of that many milliseconds, at least 1.
  TimedWait Start(int milliseconds);
  bool HighResolution() const { return static_cast<bool>(high_resolution_timer_); }

 private:
  UniqueHandle high_resolution_timer_;
};

}  // namespace velmo::win32
