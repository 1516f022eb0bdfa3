// Reading and advancing the saver's current entry of the file list.
#include "saver/file_list.h"

#include <string>

#include "settings/setting_keys.h"

namespace velmo {

int ReadPathEntry(RuntimeState& state, Settings& settings) {
  state.current_file =
      settings.ReadSetting(keys::kPathSection, std::to_string(state.file_cursor), "");
  return static_cast<int>(state.current_file.size());
}

void AdvanceFile(RuntimeState& state, Settings& settings) {
  state.file_cursor += 1;
  if (ReadPathEntry(state, settings) == 0) {
    state.file_cursor = 0;
    ReadPathEntry(state, settings);
  }
}

}  // namespace velmo
