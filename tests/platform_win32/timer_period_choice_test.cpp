// Which sleeps hold the 1 ms timer period on a Windows without high-resolution waitable timers:
// those that one default tick of 15.625 ms would stretch by more than a fifth.
#include "platform/win32/timing/timer_period_choice.h"

#include <gtest/gtest.h>

namespace velmo::win32 {
namespace {

TEST(TimerPeriodChoice, only_the_sleeps_the_default_tick_would_stretch_by_more_than_a_fifth) {
  struct Case {
    const char* what;
    int sleep_ms;
    bool fine;
  };
  const Case cases[] = {
      {"no time: no wait at all", 0, false},
      {"a negative time, as no time", -5, false},
      {"the shortest wait", 1, true},
      {"a surround side at the default speed", 10, true},
      {"a wait of one default tick", 16, true},
      {"the longest wait a tick stretches by more than a fifth (78.125 ms)", 78, true},
      {"the shortest wait a tick stretches by a fifth or less", 79, false},
      {"a still wait's or a pause's slice", 100, false},
      {"a line sweep's step delay at the default interval", 500, false},
      {"the longest single step delay", 1000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SleepNeedsFineTimerPeriod(c.sleep_ms), c.fine) << c.what << ": " << c.sleep_ms << " ms";
  }
}

}  // namespace
}  // namespace velmo::win32
