// The window after an empty look at the queue in which another look is skipped.
#include "platform/win32/timing/queue_look.h"

namespace velmo::win32 {

bool QueueLookCanBeSkipped(long long ticks_since_empty_look, long long ticks_per_second) {
  // 200 microseconds are a 5000th of a second; compared in ticks, so that nothing is multiplied.
  constexpr long long kSkippedPartsOfASecond = 5000;
  return ticks_since_empty_look >= 0 && ticks_since_empty_look < ticks_per_second / kSkippedPartsOfASecond;
}

}  // namespace velmo::win32
