// The simulated desktop's dialog manager: where Tab, Shift+Tab and the arrow keys move the focus
// among a dialog's controls, found as Windows' dialog manager finds it (GetNextDlgTabItem and
// GetNextDlgGroupItem over the controls in their stacking order), so that velmo-sim's dialog
// answers the keys as velmo.scr's does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialog/dialog_form.h"

namespace velmo::sim {

// A control as the keyboard meets it, in the dialog's keyboard order.
struct KeyStop {
  std::string name;
  ControlKind kind = ControlKind::kLabel;
  bool group_start = false;
  bool tab_stop = false;
  // Shown, with every frame around it: the keys never reach a hidden control.
  bool shown = false;
};

// The keys of the dialog's keyboard interface that the scripted user presses.
enum class DialogKey { kTab, kShiftTab, kUp, kDown, kLeft, kRight, kSpace, kEnter, kEscape };

// The script's name of the key ("tab", "shift+tab", "up", "down", "left", "right", "space",
// "enter", "esc"), and back.
std::optional<DialogKey> DialogKeyNamed(const std::string& name);
std::string DialogKeyName(DialogKey key);

// The place Tab (backwards: Shift+Tab) moves the focus to: the next shown tab stop after `from`,
// wrapping round; from none, the first (backwards: the last). `from` itself when no other place
// is a shown tab stop, and nothing when none is at all.
std::optional<std::size_t> NextTabStop(const std::vector<KeyStop>& stops, std::optional<std::size_t> from,
                                       bool backwards);

// The place an arrow key moves to from `from` inside its group (from a group's first control up
// to the next one that starts a group): the next shown control of the group, wrapping round at
// the group's ends; `from` itself when the group shows no other.
std::size_t NextInGroup(const std::vector<KeyStop>& stops, std::size_t from, bool backwards);

// Whether the control takes the arrow keys for itself (a text box moves its caret, a list or a
// drop-down list its current item) instead of leaving them to the dialog.
bool TakesArrowKeys(ControlKind kind);

// Whether the focus can rest on the control: labels and frames only show text.
bool TakesFocus(ControlKind kind);

// The item an arrow key makes current in a single-selection list or a closed drop-down list:
// one step up (Up, Left) or down (Down, Right), never past either end, where the list makes the
// same item current again and reports it as chosen once more; a list without a current item gets
// its first. Nothing for an empty list.
std::optional<int> ItemAfterArrow(int count, int current, DialogKey key);

}  // namespace velmo::sim
