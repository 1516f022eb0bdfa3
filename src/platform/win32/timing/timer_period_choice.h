// Which sleeps of a run hold the system timer at 1 ms where Windows has no high-resolution
// waitable timer. At the default tick a wait ends at the first tick after its due time, so it
// lasts up to one tick longer than asked: nothing to a still wait's 100 ms slice, but a surround
// side of 10 ms would take 15.6. The finer tick raises the system's timer interrupts for as long
// as it is held, so only the sleeps that need it hold it.
#pragma once

namespace velmo::win32 {

// The system's own timer tick, 64 to the second, as long as no program asks for a finer one.
inline constexpr double kDefaultTimerTickMilliseconds = 15.625;

// True for a sleep that one default tick would stretch by more than a fifth of its length (the
// erase effects' short waits); false for the still wait's and the pauses' slices, and for a sleep
// of no time, which does not wait at all.
bool SleepNeedsFineTimerPeriod(int sleep_milliseconds);

}  // namespace velmo::win32
