// The settings dialog's keyboard cues: Tab, Shift+Tab (Tab with Shift held) and the arrow keys
// show the focus rectangles; Alt shows the mnemonics' underlines and the focus; other keys, and
// other keys with Alt, show nothing new.
#include "platform/win32/dialog/keyboard_cues.h"

#include <gtest/gtest.h>

namespace velmo::win32 {
namespace {

TEST(KeyboardCues, the_keys_that_move_the_focus_show_it_and_alt_shows_the_mnemonics) {
  struct Case {
    const char* key;
    unsigned virtual_key;
    bool system_key;
    bool focus;
    bool mnemonics;
  };
  // Virtual-key codes as Windows numbers them.
  const Case cases[] = {
      {"Tab", 0x09, false, true, false},       {"Left", 0x25, false, true, false},
      {"Up", 0x26, false, true, false},        {"Right", 0x27, false, true, false},
      {"Down", 0x28, false, true, false},      {"Alt", 0x12, true, true, true},
      {"Home, before Left", 0x24, false, false, false},
      {"Select, after Down", 0x29, false, false, false},
      {"Space", 0x20, false, false, false},    {"Enter", 0x0D, false, false, false},
      {"Esc", 0x1B, false, false, false},      {"Shift", 0x10, false, false, false},
      {"the letter S", 0x53, false, false, false},
      {"Alt+S", 0x53, true, false, false},      {"Alt+Tab", 0x09, true, false, false},
      {"Alt as a plain key", 0x12, false, false, false},
  };
  for (const Case& c : cases) {
    const KeyboardCues cues = CuesShownBy(c.virtual_key, c.system_key);
    EXPECT_EQ(cues.focus, c.focus) << c.key;
    EXPECT_EQ(cues.mnemonics, c.mnemonics) << c.key;
  }
}

}  // namespace
}  // namespace velmo::win32
