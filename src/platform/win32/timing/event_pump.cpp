// Message dispatch, the sleeps on the sleep timer, the waits for a message, and the clock.
#include "platform/win32/timing/event_pump.h"

namespace velmo::win32 {

Win32EventPump::Win32EventPump(HandlerExceptions& handler_exceptions)
    : handler_exceptions_(handler_exceptions) {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
}

void Win32EventPump::PumpEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    handler_exceptions_.RethrowPending();
  }
}

void Win32EventPump::Sleep(int milliseconds, const bool& quit_flag) {
  if (quit_flag) return;
  if (milliseconds <= 0) {
    PumpEvents();
    return;
  }
  if (!sleep_timer_) sleep_timer_.emplace();
  SleepTimer::TimedWait wait = sleep_timer_->Start(milliseconds);
  while (wait.WaitForMessage()) {
    PumpEvents();
    if (quit_flag) return;
  }
}

void Win32EventPump::WaitEvents(int milliseconds) {
  // MWMO_INPUTAVAILABLE: a message already in the queue ends the wait too, not only one that
  // arrives after the last look at the queue.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds),
                              QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  PumpEvents();
}

long long Win32EventPump::NowMilliseconds() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (now.QuadPart - start_.QuadPart) * 1000 / frequency_.QuadPart;
}

}  // namespace velmo::win32
