// Trace decorators of the system services and the event pump.
#pragma once

#include "core/event_pump.h"
#include "core/system_services.h"
#include "trace/tracer.h"

namespace velmo {

class TracedSystemServices : public SystemServices {
 public:
  TracedSystemServices(SystemServices& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  TwipsSize ScreenTwips() override { return inner_.ScreenTwips(); }
  int SetCursorShown(bool show) override;
  void SetSaverRunning(bool running) override;
  void ShowMessage(const std::string& text, MessageIcon icon) override;
  // Not traced: a failure path's trace is then the same whatever the machine's screen-saver
  // settings and desktop are. The tests ask the simulated desktop what was locked.
  bool SaverIsSecure() override { return inner_.SaverIsSecure(); }
  void LockSession() override { inner_.LockSession(); }
  bool OnUsersDesktop() override { return inner_.OnUsersDesktop(); }

 private:
  SystemServices& inner_;
  Tracer& tracer_;
};

class TracedEventPump : public EventPump {
 public:
  TracedEventPump(EventPump& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  void PumpEvents() override { inner_.PumpEvents(); }
  void Sleep(int milliseconds, const bool& quit_flag) override;
  void WaitEvents(int milliseconds) override;

 private:
  EventPump& inner_;
  Tracer& tracer_;
};

}  // namespace velmo
