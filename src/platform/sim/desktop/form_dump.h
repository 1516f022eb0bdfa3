// The controls of the settings dialog as the JSON object of a Form trace line: each control's
// name mapped to the fields that apply to its kind.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_form.h"

namespace velmo::sim {

// In the controls' order: "text" (caption, text or the shown item) for every control that shows
// one, "visible" for all, "value" for options, "items" and "index" for every kind of list.
std::string ControlsJson(const std::vector<DialogControl>& controls);

}  // namespace velmo::sim
