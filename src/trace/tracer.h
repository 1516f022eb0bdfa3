// Stamps trace lines with the clock and hands them to the sink.
#pragma once

#include <string_view>

#include "core/event_pump.h"
#include "trace/trace_line.h"

namespace velmo {

class Tracer {
 public:
  Tracer(Clock& clock, TraceSink& sink) : clock_(clock), sink_(sink) {}
  TraceLine Line(std::string_view op) { return TraceLine(clock_.NowMilliseconds(), op); }
  void Emit(const TraceLine& line) { sink_.Write(line.Finish()); }

 private:
  Clock& clock_;
  TraceSink& sink_;
};

}  // namespace velmo
