// The saver's walk through the file list, section "path": one entry at a time, wrapping to the
// first entry after the last.
#pragma once

#include <string>

#include "core/runtime_state.h"
#include "settings/settings.h"

namespace velmo {

// Reads entry FileCursor into CurrentFile; gives the number of characters read (0 when the entry
// is missing or empty).
int ReadPathEntry(RuntimeState& state, Settings& settings);
// The path that ReadPathEntry would give for that entry, the state left as it is.
std::string ListedPath(Settings& settings, int cursor);
// Moves FileCursor and CurrentFile to the next entry, wrapping to entry "0".
void AdvanceFile(RuntimeState& state, Settings& settings);

}  // namespace velmo
