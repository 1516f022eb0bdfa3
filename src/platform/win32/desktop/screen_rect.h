// A rectangle of pixels, right and bottom outside it: a monitor's place on the virtual screen as
// Windows gives it, a part of the saver window's back buffer, or a window's outer rectangle.
// Plain C++.
#pragma once

namespace velmo::win32 {

struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace velmo::win32
