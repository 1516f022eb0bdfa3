// Reading the scripted user's actions. The reader is strict: a line it does not understand is
// an error that names the line, so a mistyped script never silently does nothing.
#include "platform/sim/desktop/sim_script.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/numbers.h"

namespace velmo::sim {
namespace {

// Splits off the next blank-separated word; the rest keeps everything after the one blank.
std::string_view NextWord(std::string_view& rest) {
  const std::size_t end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return word;
}

std::optional<long long> ParseCount(std::string_view word) {
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<int> ParseSmallCount(std::string_view word) {
  const std::optional<long long> value = ParseCount(word);
  if (!value || *value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*value);
}

// A mouse message carries 16-bit coordinates, and the saver keeps the position in fields that
// hold no more.
std::optional<double> ParseCoordinate(std::string_view word) {
  const std::optional<double> value = ParseNumber(word);
  if (!value || *value < -32768 || *value > 32767) return std::nullopt;
  return value;
}

std::optional<std::string> ParseLine(std::string_view line, ScriptAction& action) {
  std::string_view rest = line;
  if (NextWord(rest) != "at") return "expected 'at MS ACTION'";
  const std::optional<long long> at = ParseCount(NextWord(rest));
  if (!at) return "the time is no whole number of milliseconds";
  action.at_ms = *at;
  const std::string_view verb = NextWord(rest);

  if (verb == "key" || verb == "close" || verb == "dump") {
    if (!rest.empty()) return "'" + std::string(verb) + "' takes nothing after it";
    action.verb = verb == "key" ? ScriptVerb::kKey : verb == "close" ? ScriptVerb::kClose : ScriptVerb::kDump;
    return std::nullopt;
  }
  if (verb == "click") {
    if (rest.empty()) {
      action.verb = ScriptVerb::kClick;
      return std::nullopt;
    }
    action.verb = ScriptVerb::kClickControl;
    action.control = std::string(NextWord(rest));
    if (action.control.empty()) return "'click CONTROL' needs a control";
    if (!rest.empty()) return "'click CONTROL' takes nothing after the control";
    return std::nullopt;
  }
  if (verb == "move") {
    const std::optional<double> x = ParseCoordinate(NextWord(rest));
    const std::optional<double> y = ParseCoordinate(NextWord(rest));
    if (!x || !y || !rest.empty()) return "'move' takes two numbers X Y from -32768 to 32767";
    action.verb = ScriptVerb::kMove;
    action.x = *x;
    action.y = *y;
    return std::nullopt;
  }
  if (verb == "set") {
    action.verb = ScriptVerb::kSetText;
    action.control = std::string(NextWord(rest));
    if (action.control.empty()) return "'set' needs a control";
    action.text = std::string(rest);
    return std::nullopt;
  }
  if (verb == "select" || verb == "dblclick" || verb == "type") {
    action.verb = verb == "select" ? ScriptVerb::kSelect
                  : verb == "dblclick" ? ScriptVerb::kDoubleClick
                                       : ScriptVerb::kType;
    action.control = std::string(NextWord(rest));
    const std::optional<int> number = ParseSmallCount(NextWord(rest));
    if (action.control.empty() || !number || !rest.empty())
      return "'" + std::string(verb) + "' takes a control and a whole number";
    action.number = *number;
    return std::nullopt;
  }
  if (verb == "press") {
    const std::optional<DialogKey> key = DialogKeyNamed(std::string(rest));
    if (!key) return "'press' takes one key: tab, shift+tab, up, down, left, right, space, enter or esc";
    action.verb = ScriptVerb::kPress;
    action.key = *key;
    return std::nullopt;
  }
  if (verb == "answer-open") {
    action.verb = ScriptVerb::kAnswerOpen;
    action.text = std::string(rest);
    return std::nullopt;
  }
  return "unknown action '" + std::string(verb) + "'";
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    ScriptAction action;
    if (std::optional<std::string> error = ParseLine(line, action)) {
      result.error = "line " + std::to_string(line_number) + ": " + *error;
      result.actions.clear();
      return result;
    }
    result.actions.push_back(std::move(action));
  }
  std::stable_sort(result.actions.begin(), result.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at_ms < b.at_ms; });
  return result;
}

}  // namespace velmo::sim
