// A stand-in for the settings dialog's core: records every event the simulated window reports,
// one readable line each, and can run a step of its own when a control is clicked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialog/dialog_window_port.h"

namespace velmo::sim::dialog_test {

class RecordingDialogEvents : public DialogEvents {
 public:
  void Clicked(const std::string& control) override {
    events.push_back("Clicked " + control);
    if (const auto found = on_click.find(control); found != on_click.end()) found->second();
  }
  void TextChanged(const std::string& control, const std::string& text) override {
    events.push_back("TextChanged " + control + " [" + text + "]");
  }
  void ItemSelected(const std::string& control, int index) override {
    events.push_back("ItemSelected " + control + " " + std::to_string(index));
  }
  void DoubleClicked(const std::string& control, int index) override {
    events.push_back("DoubleClicked " + control + " " + std::to_string(index));
  }
  void KeyPressed(const std::string& control, int char_code) override {
    events.push_back("KeyPressed " + control + " " + std::to_string(char_code));
  }
  void CloseBox() override { events.push_back("CloseBox"); }

  std::vector<std::string> events;
  // What the core would do when the control is clicked.
  std::map<std::string, std::function<void()>> on_click;
};

}  // namespace velmo::sim::dialog_test
