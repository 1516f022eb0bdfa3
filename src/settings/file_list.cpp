// Reading and advancing the saver's current entry of the file list.
#include "settings/file_list.h"

#include <string>

#include "core/text.h"
#include "settings/setting_keys.h"

namespace velmo {

namespace {

std::string Entry(Settings& settings, int cursor) {
  return settings.ReadSetting(keys::kPathSection, std::to_string(cursor), "");
}

// The store trims the value before its 255-byte cut, so a cut can still end in a blank.
std::string PathOf(const std::string& entry) { return std::string(TrimBlanks(entry)); }

}  // namespace

int ReadPathEntry(RuntimeState& state, Settings& settings) {
  const std::string entry = Entry(settings, state.file_cursor);
  state.current_file = PathOf(entry);
  return static_cast<int>(entry.size());
}

std::string ListedPath(Settings& settings, int cursor) { return PathOf(Entry(settings, cursor)); }

void AdvanceFile(RuntimeState& state, Settings& settings) {
  state.file_cursor += 1;
  if (ReadPathEntry(state, settings) == 0) {
    state.file_cursor = 0;
    ReadPathEntry(state, settings);
  }
}

}  // namespace velmo
