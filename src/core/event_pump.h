// The one thread's ways of letting time pass: dispatching pending window events, sleeping,
// and waiting for events with a bound.
#pragma once

namespace velmo {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Dispatches every pending window event to its handler, then returns.
  virtual void PumpEvents() = 0;
  // Lets the time pass while dispatching events as they come, and returns early, right after the
  // dispatch in which a handler set quit_flag (at once when it is set already): the user who
  // comes back gets the screen at once, not at the end of the wait.
  virtual void Sleep(int milliseconds, const bool& quit_flag) = 0;
  // Dispatches events as they come until the next one has been handled or the time is up.
  virtual void WaitEvents(int milliseconds) = 0;
};

// Milliseconds since the program started; the trace stamps every line with it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual long long NowMilliseconds() = 0;
};

}  // namespace velmo
