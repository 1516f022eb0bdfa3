// The trace lines of a run kept in memory, with small look-ups for the tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trace/trace_line.h"

namespace velmo::testing {

class TraceRecord : public TraceSink {
 public:
  void Write(const std::string& line) override { lines.push_back(line); }

  // The op of every line, in order.
  std::vector<std::string> Ops() const;
  // The lines of one op, in order.
  std::vector<std::string> Lines(const std::string& op) const;
  std::vector<std::string> lines;
};

// A field of a trace line: a string's decoded text, or a number's or literal's JSON text.
std::optional<std::string> Field(const std::string& line, const std::string& name);

}  // namespace velmo::testing
