// Which keys make the settings dialog show its keyboard cues. Windows starts a window with its
// focus rectangles and mnemonic underlines hidden where the user's setting keeps them for the
// keyboard, and a dialog shows them once the keyboard is used to move about it: Tab, Shift+Tab
// and the arrow keys show the focus, Alt shows the mnemonics and the focus. Plain C++, so that the
// choice is tested without Windows.
#pragma once

namespace velmo::win32 {

struct KeyboardCues {
  bool focus = false;
  bool mnemonics = false;
};

// virtual_key as Windows numbers the keys; system_key: it came as a system key (Alt, or with Alt
// held), not as a plain one.
KeyboardCues CuesShownBy(unsigned virtual_key, bool system_key);

}  // namespace velmo::win32
