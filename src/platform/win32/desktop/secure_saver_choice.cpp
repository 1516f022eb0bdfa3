// The order in which the sources of the secure setting are asked.
#include "platform/win32/desktop/secure_saver_choice.h"

namespace velmo::win32 {

bool SaverIsSecure(const SecureSaverSources& sources) {
  if (sources.system_answer) return *sources.system_answer;
  const std::optional<std::wstring>& deciding = sources.policy_value ? sources.policy_value : sources.user_value;
  return deciding && *deciding == L"1";
}

}  // namespace velmo::win32
