// velmo-sim's script reader: any text gives either actions in time order or an error naming a
// line, never both; and every action read, written out again as a script line and read back,
// is the same action.
//
// Input: a script.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/sim/desktop/sim_script.h"

namespace velmo::fuzz {
namespace {

using sim::ScriptAction;
using sim::ScriptVerb;

// A mouse message carries 16-bit coordinates.
constexpr double kLowestCoordinate = -32768;
constexpr double kHighestCoordinate = 32767;

// Plain decimal text that reads back as the same double: the shortest fixed notation, which for
// the smallest subnormal takes more than 300 digits.
std::string DecimalText(double value) {
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

// The script's name of a key the scripted user presses.
std::string KeyWord(sim::DialogKey key) {
  switch (key) {
    case sim::DialogKey::kTab: return "tab";
    case sim::DialogKey::kShiftTab: return "shift+tab";
    case sim::DialogKey::kUp: return "up";
    case sim::DialogKey::kDown: return "down";
    case sim::DialogKey::kLeft: return "left";
    case sim::DialogKey::kRight: return "right";
    case sim::DialogKey::kSpace: return "space";
    case sim::DialogKey::kEnter: return "enter";
    case sim::DialogKey::kEscape: return "esc";
  }
  Broken("a key of no known name");
}

// What follows the time in the action's script line.
std::string ActionWords(const ScriptAction& action) {
  const std::string control_and_number = action.control + " " + std::to_string(action.number);
  switch (action.verb) {
    case ScriptVerb::kKey: return "key";
    case ScriptVerb::kClick: return "click";
    case ScriptVerb::kMove: return "move " + DecimalText(action.x) + " " + DecimalText(action.y);
    case ScriptVerb::kClickControl: return "click " + action.control;
    case ScriptVerb::kSetText: return "set " + action.control + " " + action.text;
    case ScriptVerb::kSelect: return "select " + control_and_number;
    case ScriptVerb::kDoubleClick: return "dblclick " + control_and_number;
    case ScriptVerb::kType: return "type " + control_and_number;
    case ScriptVerb::kPress: return "press " + KeyWord(action.key);
    case ScriptVerb::kClose: return "close";
    case ScriptVerb::kDump: return "dump";
    case ScriptVerb::kAnswerOpen: return "answer-open " + action.text;
  }
  Broken("an action of no known verb");
}

// One script line. Lines end in CR LF, so that a text ending in CR keeps it.
std::string ScriptLine(const ScriptAction& action) {
  return "at " + std::to_string(action.at_ms) + " " + ActionWords(action) + "\r\n";
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const ScriptAction& a, const ScriptAction& b) {
  return a.at_ms == b.at_ms && a.verb == b.verb && a.control == b.control && a.text == b.text &&
         SameBits(a.x, b.x) && SameBits(a.y, b.y) && a.number == b.number && a.key == b.key;
}

std::string Described(const ScriptAction& action) {
  return Shown(ScriptLine(action)) + " (control " + Shown(action.control) + ", text " +
         Shown(action.text) + ")";
}

}  // namespace
}  // namespace velmo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmo::fuzz;
  const std::string_view text = AsText(data, size);
  const velmo::sim::ScriptParseResult parsed = velmo::sim::ParseScript(text);
  if (parsed.error) {
    if (!parsed.actions.empty() || !parsed.error->starts_with("line ")) {
      Broken("a bad script gave " + std::to_string(parsed.actions.size()) +
             " actions and the error " + Shown(*parsed.error));
    }
    return 0;
  }
  for (std::size_t i = 1; i < parsed.actions.size(); ++i) {
    if (parsed.actions[i].at_ms < parsed.actions[i - 1].at_ms) {
      Broken("action " + std::to_string(i + 1) + " comes before the one ahead of it");
    }
  }
  for (const velmo::sim::ScriptAction& action : parsed.actions) {
    if (action.verb == velmo::sim::ScriptVerb::kMove &&
        !(action.x >= kLowestCoordinate && action.x <= kHighestCoordinate &&
          action.y >= kLowestCoordinate && action.y <= kHighestCoordinate)) {
      Broken("the move " + Described(action) + " lies outside the 16-bit coordinates");
    }
    const std::string line = ScriptLine(action);
    const velmo::sim::ScriptParseResult again = velmo::sim::ParseScript(line);
    if (again.error || again.actions.size() != 1 || !Same(again.actions[0], action)) {
      Broken("the action " + Described(action) + " read back as " +
             (again.error                 ? "the error " + Shown(*again.error)
              : again.actions.size() != 1 ? std::to_string(again.actions.size()) + " actions"
                                          : Described(again.actions[0])));
    }
  }
  return 0;
}
