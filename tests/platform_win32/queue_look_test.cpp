// The dispatches that may leave the queue unlooked at: those within 200 microseconds of a look
// that found it empty.
#include <gtest/gtest.h>

#include "platform/win32/timing/queue_look.h"

namespace velmo::win32 {
namespace {

TEST(QueueLook, a_look_within_200_microseconds_of_an_empty_one_is_skipped) {
  struct Case {
    const char* when;
    long long ticks_since;
    long long ticks_per_second;
    bool skipped;
  };
  const Case cases[] = {
      {"at once, on a 10 MHz clock", 0, 10'000'000, true},
      {"199.9 microseconds after, 10 MHz", 1'999, 10'000'000, true},
      {"200 microseconds after, 10 MHz", 2'000, 10'000'000, false},
      {"a second after, 10 MHz", 10'000'000, 10'000'000, false},
      {"199 microseconds after, on a clock of 3 GHz (past 32 bits)", 597'000, 3'000'000'000LL, true},
      {"201 microseconds after, 3 GHz", 603'000, 3'000'000'000LL, false},
      {"a count of ticks past 32 bits", 5'000'000'000LL, 10'000'000, false},
      {"a clock that went back", -1, 10'000'000, false},
  };
  for (const Case& c : cases) EXPECT_EQ(QueueLookCanBeSkipped(c.ticks_since, c.ticks_per_second), c.skipped) << c.when;
}

}  // namespace
}  // namespace velmo::win32
