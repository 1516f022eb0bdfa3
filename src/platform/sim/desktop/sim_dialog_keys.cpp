// Tab order, arrow-key groups and the lists' own arrow keys on the simulated desktop.
#include "platform/sim/desktop/sim_dialog_keys.h"

#include <algorithm>
#include <utility>

namespace velmo::sim {
namespace {

// Works out, from the values passed in and without state of its own, where a key takes the focus
// and which list item an arrow key picks. SimDialogWindow builds a list of stops, asks for a place
// and gets an index into that same list, so the index means nothing once the list is rebuilt. One
// table of key names serves the lookups in both directions.
constexpr std::pair<DialogKey, const char*> kKeyNames[] = {
    {DialogKey::kTab, "tab"},     {DialogKey::kShiftTab, "shift+tab"}, {DialogKey::kUp, "up"},
    {DialogKey::kDown, "down"},   {DialogKey::kLeft, "left"},          {DialogKey::kRight, "right"},
    {DialogKey::kSpace, "space"}, {DialogKey::kEnter, "enter"},        {DialogKey::kEscape, "esc"},
};

bool StepsBack(DialogKey key) { return key == DialogKey::kUp || key == DialogKey::kLeft; }

}  // namespace

std::optional<DialogKey> DialogKeyNamed(const std::string& name) {
  for (const auto& [key, key_name] : kKeyNames) {
    if (name == key_name) return key;
  }
  return std::nullopt;
}

std::string DialogKeyName(DialogKey key) {
  for (const auto& [known, key_name] : kKeyNames) {
    if (known == key) return key_name;
  }
  return "";
}

std::optional<std::size_t> NextTabStop(const std::vector<KeyStop>& stops, std::optional<std::size_t> from,
                                       bool backwards) {
  const std::size_t count = stops.size();
  if (count == 0) return std::nullopt;
  // From none, the search starts as if from the place just outside the end it begins at.
  std::size_t place = from.value_or(backwards ? 0 : count - 1);
  for (std::size_t step = 0; step < count; ++step) {
    // Adding count before taking 1 off keeps the unsigned place from going below zero: of 5 stops,
    // place 0 steps back to (0 + 5 - 1) % 5 = 4.
    place = backwards ? (place + count - 1) % count : (place + 1) % count;
    if (from && place == *from) break;
    if (stops[place].shown && stops[place].tab_stop) return place;
  }
  // `from` comes back even when it is hidden or no tab stop, so a caller that needs a usable place
  // checks it.
  if (from) return from;
  return std::nullopt;
}

std::size_t NextInGroup(const std::vector<KeyStop>& stops, std::size_t from, bool backwards) {
  std::size_t first = from;
  while (first > 0 && !stops[first].group_start) --first;
  std::size_t end = from + 1;
  while (end < stops.size() && !stops[end].group_start) ++end;
  const std::size_t size = end - first;
  for (std::size_t step = 1; step < size; ++step) {
    // Going back by step is going on by size - step. In a group at places 3 to 5, from 4: forwards
    // (1 + 1) % 3 = 2, place 5; backwards (1 + 2) % 3 = 0, place 3.
    const std::size_t offset = (from - first + (backwards ? size - step : step)) % size;
    if (stops[first + offset].shown) return first + offset;
  }
  return from;
}

bool TakesArrowKeys(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTextBox:
    case ControlKind::kDropDownList:
    case ControlKind::kListBox:
    case ControlKind::kFileList:
    case ControlKind::kDriveList:
      return true;
    case ControlKind::kFrame:
    case ControlKind::kLabel:
    case ControlKind::kOption:
    case ControlKind::kButton:
      return false;
  }
  return false;
}

bool TakesFocus(ControlKind kind) { return kind != ControlKind::kFrame && kind != ControlKind::kLabel; }

std::optional<int> ItemAfterArrow(int count, int current, DialogKey key) {
  if (count <= 0) return std::nullopt;
  if (current < 0 || current >= count) return 0;
  // With 3 items, Down on item 2 gives 3, clamped to 2.
  return std::clamp(current + (StepsBack(key) ? -1 : 1), 0, count - 1);
}

}  // namespace velmo::sim
