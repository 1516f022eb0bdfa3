// JSON formatting of trace lines.
#include "trace/trace_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmo {

TraceLine::TraceLine(long long time_ms, std::string_view op) {
  text_ = "{\"t\":" + std::to_string(time_ms) + ",\"op\":" + JsonString(op);
}

void TraceLine::Name(std::string_view name) {
  text_ += ',';
  text_ += JsonString(name);
  text_ += ':';
}

TraceLine& TraceLine::Field(std::string_view name, std::string_view text) {
  Name(name);
  text_ += JsonString(text);
  return *this;
}

TraceLine& TraceLine::Field(std::string_view name, bool value) {
  Name(name);
  text_ += value ? "true" : "false";
  return *this;
}

TraceLine& TraceLine::Field(std::string_view name, int value) {
  return Field(name, static_cast<long long>(value));
}

TraceLine& TraceLine::Field(std::string_view name, long long value) {
  Name(name);
  text_ += std::to_string(value);
  return *this;
}

TraceLine& TraceLine::Field(std::string_view name, double value) {
  Name(name);
  text_ += JsonNumber(value);
  return *this;
}

TraceLine& TraceLine::RawField(std::string_view name, std::string_view json) {
  Name(name);
  text_ += json;
  return *this;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonNumber(double value) {
  // JSON has no NaN or infinity; a drawing call may still be handed one.
  if (!std::isfinite(value)) return "null";
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[64];
  const auto as_float = static_cast<float>(value);
  const auto result = static_cast<double>(as_float) == value
                          ? std::to_chars(buffer, buffer + sizeof buffer, as_float)
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace velmo
