// The event pump of Windows: dispatching the thread's messages, the saver's sleeps and waits, which
// dispatch while they last, and the clock they are timed by.
#pragma once

#include <windows.h>

#include <optional>

#include "core/event_pump.h"
#include "platform/win32/system/handler_exceptions.h"
#include "platform/win32/timing/sleep_timer.h"

namespace velmo::win32 {

// Drawing done on the window's thread that is not on the screen yet.
class PendingDrawing {
 public:
  virtual ~PendingDrawing() = default;
  virtual void ShowDrawing() = 0;
};

// Dispatches the thread's window messages; handlers run inside DispatchMessageW. Before each
// dispatch and each wait the drawing since the last one goes to the screen, so that a step's
// strokes show before the wait that follows them.
class Win32EventPump : public EventPump, public Clock {
 public:
  explicit Win32EventPump(HandlerExceptions& handler_exceptions);
  void ShowDrawingFirst(PendingDrawing& drawing) { drawing_ = &drawing; }
  // Returns at once when the queue was found empty a moment ago (QueueLookCanBeSkipped).
  void PumpEvents() override;
  // Dispatches the messages that come meanwhile, and ends after the one whose handler set
  // quit_flag.
  void Sleep(int milliseconds, const bool& quit_flag) override;
  // Waits for the next message to arrive, or for the time given, then dispatches all pending.
  void WaitEvents(int milliseconds) override;
  long long NowMilliseconds() override;

 private:
  void ShowDrawing();
  // Every message in the queue, dispatched; notes when the queue was found empty.
  void DispatchAll();

  HandlerExceptions& handler_exceptions_;
  PendingDrawing* drawing_ = nullptr;
  LARGE_INTEGER start_{};
  LARGE_INTEGER frequency_{};
  // When the queue was last found empty, by a look or by a sleep that ran to its time; none
  // while messages are dispatched.
  std::optional<long long> empty_at_;
  // Made at the first sleep: a settings dialog alone never sleeps.
  std::optional<SleepTimer> sleep_timer_;
};

}  // namespace velmo::win32
