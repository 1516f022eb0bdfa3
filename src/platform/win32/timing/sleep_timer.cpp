// The waits of a sleep: on a high-resolution waitable timer, or with a timeout under the tick the
// sleep needs.
#include "platform/win32/timing/sleep_timer.h"

#include "platform/win32/system/error.h"
#include "platform/win32/timing/timer_period_choice.h"

namespace velmo::win32 {
namespace {

// Not in every SDK's headers; a Windows older than 10 1803 refuses it with ERROR_INVALID_PARAMETER.
constexpr DWORD kCreateWaitableTimerHighResolution = 0x00000002;

// MWMO_INPUTAVAILABLE: a message already in the queue ends the wait too, not only one that arrives
// after the last look at the queue.
DWORD WaitForObjectOrMessage(DWORD count, const HANDLE* handles, DWORD milliseconds) {
  const DWORD result =
      MsgWaitForMultipleObjectsEx(count, handles, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (result == WAIT_FAILED) ThrowLastError("MsgWaitForMultipleObjectsEx");
  return result;
}

}  // namespace

SleepTimer::SleepTimer()
    : high_resolution_timer_(CreateWaitableTimerExW(nullptr, nullptr, kCreateWaitableTimerHighResolution,
                                                    TIMER_MODIFY_STATE | SYNCHRONIZE)) {}

SleepTimer::TimedWait SleepTimer::Start(int milliseconds) {
  return TimedWait(high_resolution_timer_.Get(), milliseconds);
}

SleepTimer::TimedWait::TimedWait(HANDLE high_resolution_timer, int milliseconds)
    : high_resolution_timer_(high_resolution_timer) {
  if (high_resolution_timer_ != nullptr) {
    // Negative: relative to now, in units of 100 ns. Setting the timer also takes back a signal
    // left from a sleep that input ended early.
    LARGE_INTEGER relative;
    relative.QuadPart = -10000LL * milliseconds;
    if (!SetWaitableTimer(high_resolution_timer_, &relative, 0, nullptr, nullptr, FALSE)) {
      ThrowLastError("SetWaitableTimer");
    }
    return;
  }
  if (SleepNeedsFineTimerPeriod(milliseconds)) fine_period_.emplace();
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&due_);
  due_.QuadPart += frequency_.QuadPart * milliseconds / 1000;
}

bool SleepTimer::TimedWait::WaitForMessage() {
  if (high_resolution_timer_ != nullptr) {
    return WaitForObjectOrMessage(1, &high_resolution_timer_, INFINITE) == WAIT_OBJECT_0 + 1;
  }
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (now.QuadPart >= due_.QuadPart) return false;
  // Rounded up, so that the wait never ends before the due time.
  const long long left = (due_.QuadPart - now.QuadPart) * 1000;
  const auto left_ms = static_cast<DWORD>((left + frequency_.QuadPart - 1) / frequency_.QuadPart);
  return WaitForObjectOrMessage(0, nullptr, left_ms) == WAIT_OBJECT_0;
}

}  // namespace velmo::win32
