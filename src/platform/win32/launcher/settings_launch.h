// What velmo-settings.exe, the Start menu's 「Velmo の設定」, starts: velmo.scr in its own folder,
// asked for its settings. The shell opens a .scr only with /S, dropping a shortcut's arguments,
// so the entry points at this program, which Windows starts with its arguments like any .exe.
// Plain C++, so that the rule is tested without Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmo::win32 {

struct SaverLaunch {
  std::wstring program;       // the full path of velmo.scr, for CreateProcessW's application name
  std::wstring command_line;  // what velmo.scr reads: its quoted path, then /C
};

// velmo.scr beside the launcher at launcher_path (a full path, as GetModuleFileNameW gives it),
// whose settings are then zzz\Velmo5.ini of that folder; nothing for a path without a folder.
std::optional<SaverLaunch> SettingsLaunchBeside(std::wstring_view launcher_path);

}  // namespace velmo::win32
