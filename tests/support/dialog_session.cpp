// The settings dialog kept open inside a test.
#include "support/dialog_session.h"

#include "core/failure.h"
#include "startup/start_up.h"

namespace velmo::testing {

DialogSession::DialogSession(SimHarness& harness, const std::string& command_line)
    : platform_(harness.NewPlatform(command_line)),
      program_(std::make_unique<Program>(platform_.Services())),
      dialog_(std::make_unique<SettingsDialog>(*program_, platform_.DialogServices())),
      engine_(std::make_unique<SlideshowEngine>(*program_, *dialog_)) {
  StartUp(*program_, *engine_, *dialog_);
}

std::vector<std::string> DialogSession::Messages() const {
  std::vector<std::string> texts;
  for (const sim::RecordedMessage& message : platform_.Desktop().messages) texts.push_back(message.text);
  return texts;
}

std::string DialogSession::SelectedOption(const std::string& frame) const {
  std::string selected;
  for (const DialogControl& control : dialog_->Form().Controls()) {
    if (control.kind == ControlKind::kOption && control.frame == frame && control.value) {
      selected += selected.empty() ? control.name : "+" + control.name;
    }
  }
  return selected;
}

bool DialogSession::ClickOk() {
  try {
    dialog_->Clicked("cmdOK");
  } catch (const EndProgramNow&) {
    return true;
  }
  return false;
}

}  // namespace velmo::testing
