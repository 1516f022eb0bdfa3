// Reading and advancing the saver's current entry of the file list.
#include "settings/file_list.h"

#include <string>

#include "core/text.h"
#include "settings/setting_keys.h"

namespace velmo {

int ReadPathEntry(RuntimeState& state, Settings& settings) {
  const std::string entry = settings.ReadSetting(keys::kPathSection, std::to_string(state.file_cursor), "");
  // The store trims the value before its 255-byte cut, so a cut can still end in a blank.
  state.current_file = std::string(TrimBlanks(entry));
  return static_cast<int>(entry.size());
}

void AdvanceFile(RuntimeState& state, Settings& settings) {
  state.file_cursor += 1;
  if (ReadPathEntry(state, settings) == 0) {
    state.file_cursor = 0;
    ReadPathEntry(state, settings);
  }
}

}  // namespace velmo
