// The program's entry point: the single-instance test, loading every setting, the
// wallpaper-index advance and the dispatch on the command line; and its final error path.
#pragma once

#include <string>

#include "program/program.h"
#include "program/program_entries.h"

namespace velmo {

void StartUp(Program& program, SlideshowEntry& slideshow, SettingsDialogEntry& dialog);
// Whether the arguments after the program's path ask for a saver run: "/S" in any letter case.
bool StartsSaverRun(const std::string& arguments);
void StartUpFailure(Program& program, SettingsDialogEntry& dialog);

// The refusal of a password request, and start-up's error message.
inline constexpr const char* kPasswordRefusal =
    "設定は受け付けておりません！\r\n「心にきざんだから。」「木にのぼっちゃうぞ!!」「わんわん♀」";
inline constexpr const char* kStartUpErrorMessage = "エラー発生！";

}  // namespace velmo
