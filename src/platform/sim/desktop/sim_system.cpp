// System services and event dispatch on the simulated desktop.
#include "platform/sim/desktop/sim_system.h"

namespace velmo::sim {

TwipsSize SimSystemServices::ScreenTwips() { return desktop_.ScreenTwips(); }

int SimSystemServices::SetCursorShown(bool show) {
  desktop_.cursor_counter += show ? 1 : -1;
  return desktop_.cursor_counter;
}

void SimSystemServices::ShowMessage(const std::string& text, MessageIcon icon) {
  desktop_.messages.push_back(RecordedMessage{desktop_.Now(), text, icon, desktop_.session_locks});
}

bool SimEventPump::EventDue() const {
  return (!desktop_.script.empty() && desktop_.script.front().at_ms <= desktop_.Now()) ||
         (desktop_.saver_paint_pending && desktop_.saver_handlers != nullptr) ||
         (desktop_.movie_open_complete_pending && desktop_.movie_handlers != nullptr);
}

void SimEventPump::Dispatch(const ScriptAction& action) {
  const bool saver_action = action.verb == ScriptVerb::kKey || action.verb == ScriptVerb::kClick ||
                            action.verb == ScriptVerb::kMove;
  if (!saver_action) {
    // A copy: the action may unload the dialog, which clears the desktop's handler.
    if (const auto handler = desktop_.dialog_action_handler) handler(action);
    return;
  }
  SaverWindowHandlers* saver = desktop_.saver_handlers;
  if (saver == nullptr) return;
  switch (action.verb) {
    case ScriptVerb::kKey:
      // One key stroke: down, the character, up. Each handler runs on its own, as a window
      // receives the three messages one after another.
      saver->KeyDown();
      if (desktop_.saver_handlers != nullptr) desktop_.saver_handlers->KeyPress();
      if (desktop_.saver_handlers != nullptr) desktop_.saver_handlers->KeyUp();
      break;
    case ScriptVerb::kClick:
      saver->Click();
      break;
    case ScriptVerb::kMove:
      saver->MouseMove(action.x, action.y);
      break;
    default:
      break;
  }
}

void SimEventPump::PumpEvents() {
  desktop_.WriteFrameIfChanged();
  desktop_.CheckTimeLimit();
  while (!desktop_.script.empty() && desktop_.script.front().at_ms <= desktop_.Now()) {
    const ScriptAction action = desktop_.script.front();
    desktop_.script.pop_front();
    Dispatch(action);
  }
  if (desktop_.saver_paint_pending && desktop_.saver_handlers != nullptr) {
    desktop_.saver_paint_pending = false;
    desktop_.saver_handlers->Paint();
  }
  if (desktop_.movie_open_complete_pending && desktop_.movie_handlers != nullptr) {
    desktop_.movie_open_complete_pending = false;
    desktop_.movie_handlers->OpenComplete();
  }
  desktop_.WriteFrameIfChanged();
}

void SimEventPump::Sleep(int milliseconds, const bool& quit_flag) {
  desktop_.WriteFrameIfChanged();
  // An action at the very end of the sleep is the next dispatch's, as it always was.
  const long long end = desktop_.Now() + std::max(milliseconds, 0);
  while (!quit_flag && !desktop_.script.empty() && desktop_.script.front().at_ms < end) {
    desktop_.AdvanceTo(desktop_.script.front().at_ms);
    PumpEvents();
  }
  if (!quit_flag) desktop_.AdvanceTo(end);
}

void SimEventPump::WaitEvents(int milliseconds) {
  desktop_.WriteFrameIfChanged();
  if (!EventDue()) {
    long long until = desktop_.Now() + std::max(milliseconds, 0);
    if (!desktop_.script.empty()) until = std::min(until, desktop_.script.front().at_ms);
    desktop_.AdvanceTo(until);
  }
  PumpEvents();
}

}  // namespace velmo::sim
