// The skip handler: a failing step moves the list on and is performed again, until more than
// 500 failures in a row make the saver give up, or input ends the run.
#include "saver/saver_steps.h"

#include "settings/file_list.h"

namespace velmo {

void SaverSteps::AdvanceFile() {
  Run([&] { velmo::AdvanceFile(state_, program_.SettingsFile()); });
}

void SaverSteps::SkipFileHandler() {
  EventPump& events = program_.Platform().events;
  events.PumpEvents();
  EndTurnOnQuit();
  if (state_.error_count > 500) throw SlideshowGaveUp{};
  velmo::AdvanceFile(state_, program_.SettingsFile());
  state_.error_count += 1;
  events.PumpEvents();
  EndTurnOnQuit();
}

}  // namespace velmo
