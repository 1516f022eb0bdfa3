// The sleeps that would be stretched too much by the default timer tick.
#include "platform/win32/timing/timer_period_choice.h"

namespace velmo::win32 {

bool SleepNeedsFineTimerPeriod(int sleep_milliseconds) {
  constexpr double kLargestStretch = 0.2;
  return sleep_milliseconds > 0 && kDefaultTimerTickMilliseconds > kLargestStretch * sleep_milliseconds;
}

}  // namespace velmo::win32
