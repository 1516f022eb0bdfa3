// The simulated dialog manager, by the rules of Windows' dialog keyboard interface: Tab moves to
// the next shown tab stop, wrapping round; an arrow key moves within the focused control's group
// (from a control that starts a group to the next one), wrapping round inside it; hidden controls
// are passed over. A list's own arrow keys move its current item one step.
#include "platform/sim/desktop/sim_dialog_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmo::sim {
namespace {

KeyStop Stop(const char* name, ControlKind kind, bool group_start, bool tab_stop, bool shown = true) {
  return KeyStop{name, kind, group_start, tab_stop, shown};
}

std::string NameAt(const std::vector<KeyStop>& stops, std::optional<std::size_t> place) {
  return place ? stops[*place].name : "none";
}

TEST(SimDialogKeys, tab_moves_to_the_next_shown_tab_stop_and_wraps_round) {
  const std::vector<KeyStop> stops = {
      Stop("Option1", ControlKind::kOption, true, true),   Stop("Option2", ControlKind::kOption, false, false),
      Stop("Label4", ControlKind::kLabel, true, false),    Stop("Text2", ControlKind::kTextBox, false, true),
      Stop("Frame1", ControlKind::kFrame, true, false),    Stop("Drive1", ControlKind::kDriveList, false, true, false),
      Stop("Text1", ControlKind::kTextBox, false, true),   Stop("cmdOK", ControlKind::kButton, true, true),
  };
  struct Case {
    std::optional<std::size_t> from;
    bool backwards;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, false, "Option1"},  // the dialog's first tab stop
      {std::nullopt, true, "cmdOK"},
      {0, false, "Text2"},    // past an option that is no tab stop and a label
      {3, false, "Text1"},    // past a hidden list
      {7, false, "Option1"},  // round from the end
      {0, true, "cmdOK"},     // round from the start
      {6, true, "Text2"},
      {1, false, "Text2"},  // from an option without the tab stop
      {1, true, "Option1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameAt(stops, NextTabStop(stops, c.from, c.backwards)), c.expected)
        << "from " << NameAt(stops, c.from) << (c.backwards ? " backwards" : "");
  }
}

TEST(SimDialogKeys, tab_stays_on_the_only_tab_stop_and_finds_none_where_none_is_shown) {
  const std::vector<KeyStop> one = {Stop("Frame5", ControlKind::kFrame, true, false),
                                    Stop("Combo1", ControlKind::kDropDownList, true, true),
                                    Stop("cmdRESET", ControlKind::kButton, false, true, false)};
  EXPECT_EQ(NameAt(one, NextTabStop(one, 1, false)), "Combo1");
  EXPECT_EQ(NameAt(one, NextTabStop(one, 1, true)), "Combo1");
  const std::vector<KeyStop> none = {Stop("Label1", ControlKind::kLabel, true, false),
                                     Stop("File2", ControlKind::kFileList, false, true, false)};
  EXPECT_EQ(NameAt(none, NextTabStop(none, std::nullopt, false)), "none");
  EXPECT_EQ(NameAt(none, NextTabStop({}, std::nullopt, true)), "none");
}

TEST(SimDialogKeys, an_arrow_key_moves_within_the_group_past_hidden_controls_and_wraps_inside_it) {
  const std::vector<KeyStop> stops = {
      Stop("OptsO", ControlKind::kOption, false, true),   // the list's first group starts at its top
      Stop("OptsD", ControlKind::kOption, false, false),
      Stop("Frame2", ControlKind::kFrame, true, false),
      Stop("Option7", ControlKind::kOption, true, true),  Stop("Option8", ControlKind::kOption, false, false),
      Stop("Option9", ControlKind::kOption, false, false, false),
      Stop("Option10", ControlKind::kOption, false, false),
      Stop("cmdJOHO", ControlKind::kButton, true, true),  Stop("cmdOK", ControlKind::kButton, false, true),
      Stop("Frame7", ControlKind::kFrame, true, false),
  };
  struct Case {
    std::size_t from;
    bool backwards;
    const char* expected;
  };
  const Case cases[] = {
      {3, false, "Option8"},   {4, false, "Option10"},  // past the hidden option
      {6, false, "Option7"},                            // round to the group's first, not on to cmdJOHO
      {3, true, "Option10"},                            // round to the group's last, not back to Frame2
      {6, true, "Option8"},    {7, false, "cmdOK"},     {8, false, "cmdJOHO"}, {8, true, "cmdJOHO"},
      {1, false, "OptsO"},     {0, true, "OptsD"},
      {2, false, "Frame2"},  // alone in its group
      {9, true, "Frame7"},   // the last group, alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stops[NextInGroup(stops, c.from, c.backwards)].name, c.expected)
        << "from " << stops[c.from].name << (c.backwards ? " backwards" : "");
  }
}

TEST(SimDialogKeys, a_lists_arrow_key_steps_one_item_and_stops_at_either_end) {
  struct Case {
    int count;
    int current;
    DialogKey key;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {3, 1, DialogKey::kUp, 0},    {3, 1, DialogKey::kLeft, 0},  {3, 1, DialogKey::kDown, 2},
      {3, 1, DialogKey::kRight, 2}, {3, 0, DialogKey::kUp, 0},    {3, 2, DialogKey::kDown, 2},
      {3, -1, DialogKey::kDown, 0}, {3, -1, DialogKey::kUp, 0},   {3, 5, DialogKey::kDown, 0},
      {0, -1, DialogKey::kDown, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemAfterArrow(c.count, c.current, c.key), c.expected)
        << DialogKeyName(c.key) << " from " << c.current << " of " << c.count;
  }
}

TEST(SimDialogKeys, the_arrow_keys_stay_in_boxes_and_lists_and_leave_options_and_buttons) {
  const ControlKind keep[] = {ControlKind::kTextBox, ControlKind::kListBox, ControlKind::kFileList,
                              ControlKind::kDropDownList, ControlKind::kDriveList};
  for (const ControlKind kind : keep) EXPECT_TRUE(TakesArrowKeys(kind)) << static_cast<int>(kind);
  const ControlKind leave[] = {ControlKind::kOption, ControlKind::kButton, ControlKind::kLabel, ControlKind::kFrame};
  for (const ControlKind kind : leave) EXPECT_FALSE(TakesArrowKeys(kind)) << static_cast<int>(kind);
}

}  // namespace
}  // namespace velmo::sim
