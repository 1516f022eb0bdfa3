// The dialog's keyboard order: every control once; each box and list named by its label as a
// screen reader finds it (Windows' accessibility looks back through the stack for the nearest
// static text or group box and stops at a control that starts a group and is a tab stop); and
// groups that the arrow keys move in holding nothing the focus cannot rest on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialog/dialog_form.h"
#include "dialog/keyboard_order.h"
#include "support/control_label_cases.h"

namespace velmo {
namespace {

bool IsLabel(ControlKind kind) { return kind == ControlKind::kLabel || kind == ControlKind::kFrame; }

bool IsBoxOrList(ControlKind kind) {
  return kind == ControlKind::kTextBox || kind == ControlKind::kListBox || kind == ControlKind::kFileList ||
         kind == ControlKind::kDropDownList || kind == ControlKind::kDriveList;
}

// The name a screen reader gives the control at this place: the text of the nearest label or
// frame before it, or "" when a group's first tab stop comes first.
std::string AccessibleName(const DialogForm& form, std::size_t place) {
  const std::vector<KeyboardPlace>& order = KeyboardOrder();
  while (place-- > 0) {
    const DialogControl& before = form[order[place].name];
    if (IsLabel(before.kind)) return before.text;
    if (order[place].group_start && TabStop(before)) return "";
  }
  return "";
}

TEST(KeyboardOrder, holds_every_control_of_the_form_once) {
  const DialogForm form;
  std::map<std::string, int> seen;
  for (const KeyboardPlace& place : KeyboardOrder()) {
    EXPECT_TRUE(form.Has(place.name)) << "the form has no control " << place.name;
    ++seen[place.name];
  }
  for (const DialogControl& control : form.Controls()) {
    EXPECT_EQ(seen[control.name], 1) << control.name;
  }
}

TEST(KeyboardOrder, a_screen_reader_names_every_box_and_list_by_its_label) {
  std::map<std::string, std::string> expected;
  for (const testing::ControlLabel& label : testing::kControlLabels) expected[label.control] = label.label;
  // Which option of a group is selected moves its tab stop, and a tab stop that starts a group
  // ends the search: every choice of each group keeps the names.
  const std::vector<std::vector<const char*>> choices = {
      {"Option1", "Option3", "OptsO", "OptKabeOff", "Option7"},
      {"Option2", "optMov", "OptsF", "OptKabeOn", "Option8"},
      {"Option2", "Option4", "OptsD", "OptKabeOff", "Option7"},
  };
  for (const std::vector<const char*>& selected : choices) {
    DialogForm form;
    for (const DialogControl& control : form.Controls()) {
      if (control.kind == ControlKind::kOption) form[control.name].value = false;
    }
    for (const char* option : selected) form[option].value = true;
    std::set<std::string> named;
    const std::vector<KeyboardPlace>& order = KeyboardOrder();
    for (std::size_t place = 0; place < order.size(); ++place) {
      const DialogControl& control = form[order[place].name];
      if (!IsBoxOrList(control.kind)) continue;
      const auto wanted = expected.find(control.name);
      ASSERT_NE(wanted, expected.end()) << "no name expected for " << control.name;
      EXPECT_EQ(AccessibleName(form, place), wanted->second) << control.name << " with " << selected[0] << " and "
                                                            << selected[3] << " selected";
      named.insert(control.name);
    }
    EXPECT_EQ(named.size(), expected.size()) << "a box or list of the table is not in the keyboard order";
  }
}

TEST(KeyboardOrder, each_option_group_is_one_group_of_the_arrow_keys) {
  const DialogForm form;
  const std::vector<KeyboardPlace>& order = KeyboardOrder();
  std::map<std::string, std::vector<std::size_t>> option_places;
  for (std::size_t place = 0; place < order.size(); ++place) {
    const DialogControl& control = form[order[place].name];
    if (control.kind == ControlKind::kOption) option_places[control.frame].push_back(place);
  }
  ASSERT_EQ(option_places.size(), 5u) << "expected the option groups of five frames";
  for (const auto& [frame, places] : option_places) {
    EXPECT_TRUE(order[places.front()].group_start) << "the first option of " << frame << " starts no group";
    for (std::size_t i = 1; i < places.size(); ++i) {
      EXPECT_EQ(places[i], places[i - 1] + 1) << "the options of " << frame << " are not one after another";
      EXPECT_FALSE(order[places[i]].group_start) << order[places[i]].name << " starts a group inside " << frame;
    }
    const std::size_t after = places.back() + 1;
    EXPECT_TRUE(after == order.size() || order[after].group_start)
        << "the control after the options of " << frame << " does not start a group";
  }
}

TEST(KeyboardOrder, the_arrow_keys_never_meet_a_label_in_a_group_they_move_in) {
  // The arrow keys move the focus from options and buttons; a text box or list keeps them.
  const DialogForm form;
  const std::vector<KeyboardPlace>& order = KeyboardOrder();
  std::size_t start = 0;
  while (start < order.size()) {
    std::size_t end = start + 1;
    while (end < order.size() && !order[end].group_start) ++end;
    bool moves = false;
    bool has_label = false;
    for (std::size_t place = start; place < end; ++place) {
      const ControlKind kind = form[order[place].name].kind;
      moves = moves || kind == ControlKind::kOption || kind == ControlKind::kButton;
      has_label = has_label || IsLabel(kind);
    }
    EXPECT_FALSE(moves && has_label) << "the group starting at " << order[start].name
                                     << " moves the focus with the arrow keys and holds a label or frame";
    start = end;
  }
}

}  // namespace
}  // namespace velmo
