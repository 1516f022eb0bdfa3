// The settings dialog opened by start-up inside the test, left open so a test can do what a
// user does and look at every control.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialog/settings_dialog.h"
#include "saver/slideshow_engine.h"
#include "support/sim_harness.h"

namespace velmo::testing {

class DialogSession {
 public:
  // Starts the program with the command line; start-up opens the dialog (or its error path does).
  explicit DialogSession(SimHarness& harness, const std::string& command_line = "/C");

  SettingsDialog& Dialog() { return *dialog_; }
  const DialogControl& operator[](const std::string& name) const { return dialog_->Form()[name]; }
  // The texts of every message box shown so far.
  std::vector<std::string> Messages() const;
  // The name of the option selected in the frame.
  std::string SelectedOption(const std::string& frame) const;

  void Click(const std::string& control) { dialog_->Clicked(control); }
  void Set(const std::string& control, const std::string& text) { dialog_->TextChanged(control, text); }
  void Select(const std::string& control, int index) { dialog_->ItemSelected(control, index); }
  void DoubleClick(const std::string& control, int index) { dialog_->DoubleClicked(control, index); }
  void Type(const std::string& control, int code) { dialog_->KeyPressed(control, code); }
  // Presses OK; true when it ended the program.
  bool ClickOk();

  RuntimeState& State() { return program_->State(); }
  sim::SimPlatform& Platform() { return platform_; }

 private:
  sim::SimPlatform& platform_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<SettingsDialog> dialog_;
  std::unique_ptr<SlideshowEngine> engine_;
};

}  // namespace velmo::testing
