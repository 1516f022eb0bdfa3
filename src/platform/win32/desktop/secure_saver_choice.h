// Whether the system secures a screen saver's session, from what Windows tells. Plain C++, so
// that the order of the sources is tested without Windows.
#pragma once

#include <optional>
#include <string>

namespace velmo::win32 {

struct SecureSaverSources {
  // SPI_GETSCREENSAVESECURE's answer; nothing when the call failed (it always does under Wine).
  std::optional<bool> system_answer;
  // The string value ScreenSaverIsSecure of the group policy's key and of the user's own key
  // "Control Panel\Desktop"; nothing where the key holds no such string.
  std::optional<std::wstring> policy_value;
  std::optional<std::wstring> user_value;
};

// The system's own answer when it gives one. Else the value decides, "1" meaning secure: the
// policy's where it sets one, since a policy overrides what the user chose, then the user's.
bool SaverIsSecure(const SecureSaverSources& sources);

}  // namespace velmo::win32
