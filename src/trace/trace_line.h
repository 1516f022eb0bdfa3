// One line of the trace: a JSON object with the virtual or real time, the operation and its
// fields, in the order they were added.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // Takes one complete JSON object, without its line break.
  virtual void Write(const std::string& line) = 0;
};

class TraceLine {
 public:
  TraceLine(long long time_ms, std::string_view op);
  TraceLine& Field(std::string_view name, std::string_view text);
  TraceLine& Field(std::string_view name, const char* text) { return Field(name, std::string_view(text)); }
  TraceLine& Field(std::string_view name, const std::string& text) { return Field(name, std::string_view(text)); }
  TraceLine& Field(std::string_view name, bool value);
  TraceLine& Field(std::string_view name, int value);
  TraceLine& Field(std::string_view name, long long value);
  TraceLine& Field(std::string_view name, double value);
  // A field whose value is already JSON (an object or an array).
  TraceLine& RawField(std::string_view name, std::string_view json);
  std::string Finish() const { return text_ + "}"; }

 private:
  void Name(std::string_view name);
  std::string text_;
};

// The text as a JSON string, quotes included; UTF-8 passes through, control characters escaped.
std::string JsonString(std::string_view text);
// A number as JSON: whole values without a fraction, single-precision values by their shortest
// single-precision form, so 819.2f prints as 819.2.
std::string JsonNumber(double value);

}  // namespace velmo
