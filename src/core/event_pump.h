// The one thread's ways of letting time pass: dispatching pending window events, sleeping,
// and waiting for events with a bound.
#pragma once

namespace velmo {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Dispatches every pending window event to its handler, then returns.
  virtual void PumpEvents() = 0;
  // Blocks the thread; no events are dispatched meanwhile.
  virtual void Sleep(int milliseconds) = 0;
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
