// Whether a desktop is the signed-in user's own, by its name. Plain C++, so that the rule is
// tested without Windows.
#pragma once

#include <optional>
#include <string_view>

namespace velmo::win32 {

// True only for "Default" (the system compares desktop names without regard to letter case).
// The logon screen's "Winlogon", any other, and a name the system would not give (nothing) are
// not: where the program cannot tell, it shows nothing rather than a dialog on a secure desktop.
bool IsUsersDesktopName(std::optional<std::wstring_view> name);

}  // namespace velmo::win32
