// The system timer at 1 ms for as long as the object lives. Windows ends every timed wait at a
// timer tick, 15.6 ms apart by default, which would stretch the erase effects' short waits (a
// surround step of 10 ms would take 15.6); the finer tick is held only around the sleeps that
// need it, on a Windows without high-resolution waitable timers.
#pragma once

namespace velmo::win32 {

class TimerResolution {
 public:
  TimerResolution();
  ~TimerResolution();
  TimerResolution(const TimerResolution&) = delete;
  TimerResolution& operator=(const TimerResolution&) = delete;

 private:
  // A system that refused the finer tick keeps its own; the waits are then only coarser.
  bool granted_ = false;
};

}  // namespace velmo::win32
