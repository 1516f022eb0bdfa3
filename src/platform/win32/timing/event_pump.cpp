// Message dispatch, the sleeps on the sleep timer, the waits for a message, and the clock.
#include "platform/win32/timing/event_pump.h"

#include "platform/win32/timing/queue_look.h"

namespace velmo::win32 {
namespace {

long long Ticks() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

Win32EventPump::Win32EventPump(HandlerExceptions& handler_exceptions)
    : handler_exceptions_(handler_exceptions) {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
}

void Win32EventPump::ShowDrawing() {
  if (drawing_ != nullptr) drawing_->ShowDrawing();
}

void Win32EventPump::DispatchAll() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    empty_at_.reset();
    TranslateMessage(&message);
    DispatchMessageW(&message);
    handler_exceptions_.RethrowPending();
  }
  empty_at_ = Ticks();
}

void Win32EventPump::PumpEvents() {
  ShowDrawing();
  if (empty_at_ && QueueLookCanBeSkipped(Ticks() - *empty_at_, frequency_.QuadPart)) return;
  DispatchAll();
}

void Win32EventPump::Sleep(int milliseconds, const bool& quit_flag) {
  if (quit_flag) return;
  if (milliseconds <= 0) {
    PumpEvents();
    return;
  }
  ShowDrawing();
  if (!sleep_timer_) sleep_timer_.emplace();
  SleepTimer::TimedWait wait = sleep_timer_->Start(milliseconds);
  while (wait.WaitForMessage()) {
    DispatchAll();
    if (quit_flag) return;
    ShowDrawing();
  }
  // A wait that ran to its time is as good as a look that found the queue empty. A message that
  // came at the very moment the time was up stays queued until the next wait, which sees it at
  // once.
  empty_at_ = Ticks();
}

void Win32EventPump::WaitEvents(int milliseconds) {
  ShowDrawing();
  // MWMO_INPUTAVAILABLE: a message already in the queue ends the wait too, not only one that
  // arrives after the last look at the queue.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds),
                              QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  DispatchAll();
}

long long Win32EventPump::NowMilliseconds() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (now.QuadPart - start_.QuadPart) * 1000 / frequency_.QuadPart;
}

}  // namespace velmo::win32
