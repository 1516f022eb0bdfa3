// The keys that show the keyboard cues.
#include "platform/win32/dialog/keyboard_cues.h"

namespace velmo::win32 {
namespace {

// Windows' virtual-key codes.
constexpr unsigned kTabKey = 0x09;
constexpr unsigned kAltKey = 0x12;
constexpr unsigned kLeftKey = 0x25;
constexpr unsigned kDownKey = 0x28;

}  // namespace

KeyboardCues CuesShownBy(unsigned virtual_key, bool system_key) {
  if (system_key) {
    const bool alt = virtual_key == kAltKey;
    return KeyboardCues{alt, alt};
  }
  const bool moves_focus = virtual_key == kTabKey || (virtual_key >= kLeftKey && virtual_key <= kDownKey);
  return KeyboardCues{moves_focus, false};
}

}  // namespace velmo::win32
