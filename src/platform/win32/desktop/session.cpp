// The secure setting, the lock and the desktop's name through the Win32 API.
#include "platform/win32/desktop/session.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/desktop/secure_saver_choice.h"
#include "platform/win32/desktop/users_desktop.h"

namespace velmo::win32 {
namespace {

// A value that is missing, unreadable or of another type than a string sets nothing.
std::optional<std::wstring> UserStringValue(const wchar_t* key, const wchar_t* name) {
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The size counts the closing null.
  value.resize(bytes / sizeof(wchar_t) > 0 ? bytes / sizeof(wchar_t) - 1 : 0);
  return value;
}

}  // namespace

bool ReadSaverIsSecure() {
  SecureSaverSources sources;
  BOOL secure = FALSE;
  if (SystemParametersInfoW(SPI_GETSCREENSAVESECURE, 0, &secure, 0)) sources.system_answer = secure != FALSE;
  constexpr wchar_t kValue[] = L"ScreenSaverIsSecure";
  sources.policy_value = UserStringValue(L"Software\\Policies\\Microsoft\\Windows\\Control Panel\\Desktop", kValue);
  sources.user_value = UserStringValue(L"Control Panel\\Desktop", kValue);
  return SaverIsSecure(sources);
}

void LockSession() { LockWorkStation(); }

bool OnUsersDesktop() {
  // The thread's desktop handle is the system's; it is not closed.
  const HDESK desktop = GetThreadDesktop(GetCurrentThreadId());
  wchar_t name[256] = {};
  DWORD needed = 0;
  if (desktop == nullptr || !GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof name, &needed)) {
    return IsUsersDesktopName(std::nullopt);
  }
  return IsUsersDesktopName(std::wstring_view(name));
}

}  // namespace velmo::win32
