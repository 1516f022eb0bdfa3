// timeBeginPeriod and its matching timeEndPeriod.
#include "platform/win32/timing/timer_resolution.h"

#include <windows.h>
#include <mmsystem.h>

namespace velmo::win32 {
namespace {

constexpr UINT kTimerMilliseconds = 1;

}  // namespace

TimerResolution::TimerResolution() : granted_(timeBeginPeriod(kTimerMilliseconds) == TIMERR_NOERROR) {}

TimerResolution::~TimerResolution() {
  if (granted_) timeEndPeriod(kTimerMilliseconds);
}

}  // namespace velmo::win32
