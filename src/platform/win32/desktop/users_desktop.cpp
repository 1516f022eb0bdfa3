// The name of the user's desktop.
#include "platform/win32/desktop/users_desktop.h"

#include <algorithm>

namespace velmo::win32 {

// Folds only ASCII letters to upper case and compares the whole name, length included, so a
// missing or empty name and "Default2" all give false.
bool IsUsersDesktopName(std::optional<std::wstring_view> name) {
  constexpr std::wstring_view kUsersDesktop = L"DEFAULT";
  const auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; };
  return name && std::equal(name->begin(), name->end(), kUsersDesktop.begin(), kUsersDesktop.end(),
                            [&](wchar_t a, wchar_t b) { return upper(a) == b; });
}

}  // namespace velmo::win32
