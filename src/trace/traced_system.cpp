// The system services and waits, traced as they are called.
#include "trace/traced_system.h"

namespace velmo {

int TracedSystemServices::SetCursorShown(bool show) {
  const int counter = inner_.SetCursorShown(show);
  tracer_.Emit(tracer_.Line("SetCursorShown").Field("show", show).Field("counter", counter));
  return counter;
}

void TracedSystemServices::SetSaverRunning(bool running) {
  tracer_.Emit(tracer_.Line("SetSaverRunning").Field("running", running));
  inner_.SetSaverRunning(running);
}

void TracedSystemServices::ShowMessage(const std::string& text, MessageIcon icon) {
  // Traced before the box opens: the box is modal, and what the user does meanwhile comes after.
  tracer_.Emit(tracer_.Line("ShowMessage")
                   .Field("text", text)
                   .Field("icon", icon == MessageIcon::kError ? "error" : "none"));
  inner_.ShowMessage(text, icon);
}

void TracedEventPump::Sleep(int milliseconds, const bool& quit_flag) {
  tracer_.Emit(tracer_.Line("Sleep").Field("ms", milliseconds));
  inner_.Sleep(milliseconds, quit_flag);
}

void TracedEventPump::WaitEvents(int milliseconds) {
  tracer_.Emit(tracer_.Line("WaitEvents").Field("ms", milliseconds));
  inner_.WaitEvents(milliseconds);
}

}  // namespace velmo
