// Reading fields back out of trace lines, enough for the flat objects the trace writes.
#include "support/trace_record.h"

namespace velmo::testing {

std::vector<std::string> TraceRecord::Ops() const {
  std::vector<std::string> ops;
  for (const std::string& line : lines) ops.push_back(Field(line, "op").value_or("?"));
  return ops;
}

std::vector<std::string> TraceRecord::Lines(const std::string& op) const {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (Field(line, "op") == op) found.push_back(line);
  }
  return found;
}

std::optional<std::string> Field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return std::nullopt;
  std::size_t i = at + key.size();
  if (i < line.size() && line[i] == '"') {
    std::string text;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char escaped = line[++i];
        text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
      } else {
        text += line[i];
      }
    }
    return text;
  }
  const std::size_t end = line.find_first_of(",}", i);
  return line.substr(i, end - i);
}

}  // namespace velmo::testing
