// The scripted user of the simulated desktop: actions at virtual times, read from a text file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/desktop/sim_dialog_keys.h"

namespace velmo::sim {

enum class ScriptVerb {
  kKey,            // at MS key
  kClick,          // at MS click            (the saver window)
  kMove,           // at MS move X Y
  kClickControl,   // at MS click CONTROL
  kSetText,        // at MS set CONTROL TEXT
  kSelect,         // at MS select CONTROL INDEX
  kDoubleClick,    // at MS dblclick CONTROL INDEX
  kType,           // at MS type CONTROL CHARCODE
  kPress,          // at MS press KEY          (the control with the focus)
  kClose,          // at MS close
  kDump,           // at MS dump
  kAnswerOpen,     // at MS answer-open PATH
};

struct ScriptAction {
  long long at_ms = 0;
  ScriptVerb verb = ScriptVerb::kKey;
  std::string control;
  std::string text;
  double x = 0;
  double y = 0;
  int number = 0;
  DialogKey key = DialogKey::kTab;
};

struct ScriptParseResult {
  std::vector<ScriptAction> actions;  // in time order; equal times keep the file's order
  std::optional<std::string> error;   // "line N: reason" for the first bad line
};

// Blank lines and lines starting with '#' are skipped.
ScriptParseResult ParseScript(std::string_view text);

}  // namespace velmo::sim
