// The settings dialog for the keyboard: the order in which its controls follow one another, where
// each group of the arrow keys starts, where Tab stops, and which controls hear every key. Both
// platforms stack their controls in this order, so that Tab moves through the dialog alike and a
// screen reader finds each box's and list's label right before it.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_form.h"

namespace velmo {

struct KeyboardPlace {
  std::string name;
  // The first control of a group: the arrow keys move the focus within one group only.
  bool group_start = false;
};

// Every control of the form once, top of the stack first. Each label, and each frame whose
// caption names what follows it, comes right before the boxes and lists it names and starts a
// group of its own; so does each option group.
const std::vector<KeyboardPlace>& KeyboardOrder();

// Whether Tab stops at the control: every box, list and button, and of the options of a group
// only the selected one, so that Tab enters a group at its choice.
bool TabStop(const DialogControl& control);

// Whether the control hears every key as a character, Enter and Esc included, where a dialog
// would take those keys for itself: the folder list and the drive list, whose key handlers act
// on any character. Tab still moves the focus on.
bool HearsEveryKey(const std::string& control);

}  // namespace velmo
