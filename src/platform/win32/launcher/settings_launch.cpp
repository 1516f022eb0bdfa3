#include "platform/win32/launcher/settings_launch.h"

namespace velmo::win32 {

std::optional<SaverLaunch> SettingsLaunchBeside(std::wstring_view launcher_path) {
  const std::size_t separator = launcher_path.find_last_of(L"\\/");
  if (separator == std::wstring_view::npos) return std::nullopt;
  std::wstring program(launcher_path.substr(0, separator + 1));
  program += L"velmo.scr";
  // A Windows path holds no quote, so quoting the whole path keeps its blanks inside argument 0.
  return SaverLaunch{program, L"\"" + program + L"\" /C"};
}

}  // namespace velmo::win32
