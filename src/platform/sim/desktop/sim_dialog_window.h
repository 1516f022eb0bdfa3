// The settings dialog on the simulated desktop: a top-level window "frmSet" in the desktop's
// list holding a copy of every control, and the scripted user's dialog actions turned into the
// dialog's events. The focus moves as on Windows: to a control the user clicks, types into or
// picks an item of, and with the keys of a dialog's keyboard interface.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialog/dialog_window_port.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/desktop/sim_dialog_keys.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "trace/tracer.h"

namespace velmo::sim {

class SimDialogWindow : public DialogWindowPort {
 public:
  SimDialogWindow(SimDesktop& desktop, Tracer& tracer);
  ~SimDialogWindow() override;
  SimDialogWindow(const SimDialogWindow&) = delete;
  SimDialogWindow& operator=(const SimDialogWindow&) = delete;

  // A second Create while the window exists is a Failure.
  void Create(const DialogForm& form, DialogEvents& events) override;
  // A control the window does not hold is a Failure.
  void Refresh(const DialogControl& control) override;
  void SetCaption(const std::string& caption) override;
  void Place(int left_twips, int top_twips) override;
  void Show() override;
  void Unload() override;
  // The dialog font's stand-in measure: every code-page-932 byte of the text is 6 pixels wide,
  // so a full-width character, two bytes, is 12; in twips at the desktop's twips per pixel.
  int TextWidthTwips(const std::string& text) override;
  int TwipsPerPixelX() override { return desktop_.Options().twips_per_pixel; }
  void SetHorizontalExtent(const std::string& list, int pixels) override;

  // What the window holds, for tests.
  bool Exists() const { return events_ != nullptr; }
  bool Shown() const { return shown_; }
  const std::vector<DialogControl>& Controls() const { return controls_; }
  const DialogControl* Control(const std::string& name) const;
  int Left() const { return left_; }
  int Top() const { return top_; }
  std::optional<int> HorizontalExtent(const std::string& list) const;
  // The control with the focus, empty while none has it.
  const std::string& Focus() const { return focus_; }

 private:
  void Perform(const ScriptAction& action);
  // A key of the dialog's keyboard interface, for the control with the focus.
  void Press(DialogKey key);
  // An arrow key: the focused control's own reaction, or the focus moved within its group.
  void Arrow(const DialogControl& focused, DialogKey key);
  // A character reaches the control: the dialog's key handler, then the list's own reaction.
  void Typed(const std::string& control, int char_code);
  // The controls in the keyboard order, as the keys meet them now.
  std::vector<KeyStop> KeyStops() const;
  std::optional<std::size_t> FocusPlace(const std::vector<KeyStop>& stops) const;
  // Shown, with every frame around it.
  bool Shown(const DialogControl& control) const;
  // Where the user acts on a control that can take the focus, the focus goes.
  void FocusOn(const std::string& control);
  // A control hidden with the focus gives it on to the next tab stop, as on Windows.
  void KeepFocusShown();
  // A list's own reaction to a typed character, after the dialog has heard of it.
  void MoveToItemStartingWith(const std::string& list, int char_code);
  // The control the action names, or null after a note on stderr when the window has none of
  // that name or its kind does not fit the action.
  const DialogControl* FittingControl(const ScriptAction& action, const std::vector<ControlKind>& fitting);
  // The name of that control, a copy, since the handlers may refresh or unload the window; for
  // an item of a list, nullopt also when the list has no item of the action's index.
  std::optional<std::string> Target(const ScriptAction& action, const std::vector<ControlKind>& fitting);
  std::optional<std::string> ListItemTarget(const ScriptAction& action, const std::vector<ControlKind>& fitting);
  // The window's copy of the control; a Failure when it holds none of that name.
  DialogControl& HeldControl(const std::string& name);
  void Ignore(const ScriptAction& action, const std::string& reason);
  void Dump();

  SimDesktop& desktop_;
  Tracer& tracer_;
  IconvCp932Codec codec_;
  DialogEvents* events_ = nullptr;
  bool shown_ = false;
  std::vector<DialogControl> controls_;
  std::string focus_;
  int left_ = 0;
  int top_ = 0;
  std::map<std::string, int> horizontal_extents_;
};

}  // namespace velmo::sim
