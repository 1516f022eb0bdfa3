// When a dispatch of the window's messages may leave the queue unlooked at. Under Wine every look
// at the queue is a round trip to the window server (a fifth of a millisecond on a busy machine),
// and the saver's loop dispatches several times in a row between two steps, each right after the
// one before found the queue empty. Input that comes meanwhile stays queued until the next look
// or wait, which sees it at once. Plain C++, so that the limit is tested without Windows.
#pragma once

namespace velmo::win32 {

// True while less than 200 microseconds have passed since a look that found the queue empty,
// counted in ticks of a clock of that many ticks a second; a count that is negative (a clock that
// went back) never skips.
bool QueueLookCanBeSkipped(long long ticks_since_empty_look, long long ticks_per_second);

}  // namespace velmo::win32
