// The simulated settings dialog window and the scripted user's actions on it.
#include "platform/sim/desktop/sim_dialog_window.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "dialog/keyboard_order.h"
#include "platform/sim/desktop/form_dump.h"

namespace velmo::sim {
namespace {

constexpr const char* kWindowName = "frmSet";
constexpr int kPixelsPerCp932Byte = 6;
// The characters that Space, Enter and Esc type into a control that hears them.
constexpr int kSpaceCode = 32;
constexpr int kEnterCode = 13;
constexpr int kEscapeCode = 27;

// The action as the script writes it, after its time.
std::string ActionText(const ScriptAction& action) {
  const std::string number = " " + std::to_string(action.number);
  switch (action.verb) {
    case ScriptVerb::kClickControl: return "click " + action.control;
    case ScriptVerb::kSetText: return "set " + action.control + " " + action.text;
    case ScriptVerb::kSelect: return "select " + action.control + number;
    case ScriptVerb::kDoubleClick: return "dblclick " + action.control + number;
    case ScriptVerb::kType: return "type " + action.control + number;
    case ScriptVerb::kPress: return "press " + DialogKeyName(action.key);
    case ScriptVerb::kClose: return "close";
    case ScriptVerb::kDump: return "dump";
    default: return "a saver action";
  }
}

// Whether the item starts with the typed character: letters without regard to case, as
// Windows' lists compare them; a character beyond ASCII only by its own UTF-8 bytes.
bool StartsWithCharacter(const std::string& item, int char_code) {
  if (item.empty()) return false;
  if (char_code < 0x80) {
    return std::tolower(static_cast<unsigned char>(item[0])) == std::tolower(char_code);
  }
  std::string encoded;
  if (char_code < 0x800) {
    encoded = {static_cast<char>(0xC0 | char_code >> 6), static_cast<char>(0x80 | (char_code & 0x3F))};
  } else {
    encoded = {static_cast<char>(0xE0 | char_code >> 12), static_cast<char>(0x80 | (char_code >> 6 & 0x3F)),
               static_cast<char>(0x80 | (char_code & 0x3F))};
  }
  return item.starts_with(encoded);
}

// Windows' list searches from the item after the current one, wrapping at the end, so the
// current item itself comes last; with no current item it starts after the first, where the
// list keeps its focus.
std::optional<int> NextItemStartingWith(const std::vector<std::string>& items, int current, int char_code) {
  const auto count = static_cast<int>(items.size());
  const int from = current >= 0 && current < count ? current : 0;
  for (int step = 1; step <= count; ++step) {
    const int candidate = (from + step) % count;
    if (StartsWithCharacter(items[static_cast<std::size_t>(candidate)], char_code)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

SimDialogWindow::SimDialogWindow(SimDesktop& desktop, Tracer& tracer) : desktop_(desktop), tracer_(tracer) {}

SimDialogWindow::~SimDialogWindow() {
  if (Exists()) desktop_.dialog_action_handler = nullptr;
}

void SimDialogWindow::Create(const DialogForm& form, DialogEvents& events) {
  if (Exists()) throw Failure("the settings dialog window exists already");
  controls_ = form.Controls();
  desktop_.Windows().push_back(TopLevelWindow{kWindowName, form.caption, false});
  events_ = &events;
  shown_ = false;
  desktop_.dialog_action_handler = [this](const ScriptAction& action) { Perform(action); };
}

void SimDialogWindow::Refresh(const DialogControl& control) {
  HeldControl(control.name) = control;
  KeepFocusShown();
}

DialogControl& SimDialogWindow::HeldControl(const std::string& name) {
  const auto held = std::find_if(controls_.begin(), controls_.end(),
                                 [&](const DialogControl& candidate) { return candidate.name == name; });
  if (held == controls_.end()) throw Failure("the settings dialog window has no control " + name);
  return *held;
}

void SimDialogWindow::SetCaption(const std::string& caption) {
  if (TopLevelWindow* window = desktop_.FindOurWindow(kWindowName)) window->title = caption;
}

void SimDialogWindow::Place(int left_twips, int top_twips) {
  left_ = left_twips;
  top_ = top_twips;
}

void SimDialogWindow::Show() {
  TopLevelWindow* window = desktop_.FindOurWindow(kWindowName);
  if (window == nullptr) return;
  window->visible = true;
  shown_ = true;
  const std::vector<KeyStop> stops = KeyStops();
  const std::optional<std::size_t> first = NextTabStop(stops, std::nullopt, false);
  focus_ = first ? stops[*first].name : "";
}

void SimDialogWindow::Unload() {
  desktop_.RemoveOurWindow(kWindowName);
  events_ = nullptr;
  shown_ = false;
  controls_.clear();
  focus_.clear();
  desktop_.dialog_action_handler = nullptr;
}

int SimDialogWindow::TextWidthTwips(const std::string& text) {
  const auto bytes = static_cast<int>(codec_.ToCp932(text).size());
  return bytes * kPixelsPerCp932Byte * desktop_.Options().twips_per_pixel;
}

void SimDialogWindow::SetHorizontalExtent(const std::string& list, int pixels) {
  horizontal_extents_[list] = pixels;
}

const DialogControl* SimDialogWindow::Control(const std::string& name) const {
  for (const DialogControl& control : controls_) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

std::optional<int> SimDialogWindow::HorizontalExtent(const std::string& list) const {
  const auto found = horizontal_extents_.find(list);
  if (found == horizontal_extents_.end()) return std::nullopt;
  return found->second;
}

void SimDialogWindow::Perform(const ScriptAction& action) {
  if (action.verb == ScriptVerb::kAnswerOpen) {
    desktop_.open_file_answers.push_back(action);
    return;
  }
  if (!shown_) {
    Ignore(action, "the settings dialog is not shown");
    return;
  }
  using Kind = ControlKind;
  switch (action.verb) {
    case ScriptVerb::kClickControl:
      if (const auto name = Target(action, {Kind::kButton, Kind::kOption})) {
        FocusOn(*name);
        events_->Clicked(*name);
      }
      break;
    case ScriptVerb::kSetText:
      if (const auto name = Target(action, {Kind::kTextBox})) {
        FocusOn(*name);
        // An edit box shows what the user typed before the program hears of it.
        HeldControl(*name).text = action.text;
        events_->TextChanged(*name, action.text);
      }
      break;
    case ScriptVerb::kSelect:
      if (const auto name = ListItemTarget(action, {Kind::kListBox, Kind::kDropDownList, Kind::kDriveList})) {
        FocusOn(*name);
        events_->ItemSelected(*name, action.number);
      }
      break;
    case ScriptVerb::kDoubleClick:
      if (const auto name = ListItemTarget(action, {Kind::kListBox, Kind::kFileList})) {
        FocusOn(*name);
        events_->DoubleClicked(*name, action.number);
      }
      break;
    case ScriptVerb::kType:
      // Every control that can take the focus; frames and labels cannot.
      if (const auto name = Target(action, {Kind::kTextBox, Kind::kOption, Kind::kButton, Kind::kDropDownList,
                                            Kind::kListBox, Kind::kFileList, Kind::kDriveList})) {
        FocusOn(*name);
        Typed(*name, action.number);
      }
      break;
    case ScriptVerb::kPress:
      Press(action.key);
      break;
    case ScriptVerb::kClose:
      events_->CloseBox();
      break;
    case ScriptVerb::kDump:
      Dump();
      break;
    default:
      // The event pump gives the saver's actions to the saver window, never here.
      break;
  }
}

const DialogControl* SimDialogWindow::FittingControl(const ScriptAction& action,
                                                     const std::vector<ControlKind>& fitting) {
  const DialogControl* control = Control(action.control);
  if (control == nullptr) {
    Ignore(action, "the settings dialog has no control " + action.control);
    return nullptr;
  }
  if (std::find(fitting.begin(), fitting.end(), control->kind) == fitting.end()) {
    Ignore(action, "the control " + action.control + " does not take this action");
    return nullptr;
  }
  return control;
}

std::optional<std::string> SimDialogWindow::Target(const ScriptAction& action,
                                                   const std::vector<ControlKind>& fitting) {
  const DialogControl* control = FittingControl(action, fitting);
  if (control == nullptr) return std::nullopt;
  return control->name;
}

std::optional<std::string> SimDialogWindow::ListItemTarget(const ScriptAction& action,
                                                           const std::vector<ControlKind>& fitting) {
  const DialogControl* control = FittingControl(action, fitting);
  if (control == nullptr) return std::nullopt;
  if (action.number >= static_cast<int>(control->items.size())) {
    Ignore(action, "the control " + action.control + " has " + std::to_string(control->items.size()) + " items");
    return std::nullopt;
  }
  return control->name;
}

void SimDialogWindow::Press(DialogKey key) {
  const DialogControl* focused = Control(focus_);
  if (key == DialogKey::kTab || key == DialogKey::kShiftTab) {
    const std::vector<KeyStop> stops = KeyStops();
    const std::optional<std::size_t> next = NextTabStop(stops, FocusPlace(stops), key == DialogKey::kShiftTab);
    if (next) focus_ = stops[*next].name;
    return;
  }
  if (focused == nullptr) return;
  // Copies: the handlers may refresh or unload the window's controls.
  const std::string name = focused->name;
  const ControlKind kind = focused->kind;
  const bool button = kind == ControlKind::kButton;
  switch (key) {
    case DialogKey::kUp:
    case DialogKey::kDown:
    case DialogKey::kLeft:
    case DialogKey::kRight:
      Arrow(*focused, key);
      break;
    case DialogKey::kSpace:
      if (button || kind == ControlKind::kOption) {
        events_->Clicked(name);
      } else if (kind == ControlKind::kTextBox) {
        std::cerr << "velmo-sim: press space: a text box's text is typed with 'set'; ignored\n";
      } else {
        Typed(name, kSpaceCode);
      }
      break;
    case DialogKey::kEnter:
      // With no default button, Enter presses the button that has the focus; elsewhere the
      // dialog takes it and does nothing.
      if (HearsEveryKey(name)) {
        Typed(name, kEnterCode);
      } else if (button) {
        events_->Clicked(name);
      }
      break;
    case DialogKey::kEscape:
      // With no cancel button Esc does nothing, except where a control hears every key.
      if (HearsEveryKey(name)) Typed(name, kEscapeCode);
      break;
    case DialogKey::kTab:
    case DialogKey::kShiftTab:
      break;
  }
}

void SimDialogWindow::Arrow(const DialogControl& focused, DialogKey key) {
  const std::string name = focused.name;
  if (TakesArrowKeys(focused.kind)) {
    if (focused.kind == ControlKind::kTextBox) return;
    const std::optional<int> item = ItemAfterArrow(static_cast<int>(focused.items.size()), focused.index, key);
    if (item) events_->ItemSelected(name, *item);
    return;
  }
  const std::vector<KeyStop> stops = KeyStops();
  const std::optional<std::size_t> place = FocusPlace(stops);
  if (!place) return;
  const std::size_t target = NextInGroup(stops, *place, key == DialogKey::kUp || key == DialogKey::kLeft);
  if (target == *place || !TakesFocus(stops[target].kind)) return;
  focus_ = stops[target].name;
  // An option the arrow moves to becomes the selected one, as an automatic radio button would.
  const DialogControl* option = Control(focus_);
  if (option->kind == ControlKind::kOption && !option->value) {
    const std::string chosen = focus_;
    events_->Clicked(chosen);
  }
}

void SimDialogWindow::Typed(const std::string& control, int char_code) {
  events_->KeyPressed(control, char_code);
  MoveToItemStartingWith(control, char_code);
}

std::vector<KeyStop> SimDialogWindow::KeyStops() const {
  std::vector<KeyStop> stops;
  for (const KeyboardPlace& place : KeyboardOrder()) {
    const DialogControl* control = Control(place.name);
    if (control == nullptr) continue;
    stops.push_back(KeyStop{control->name, control->kind, place.group_start, TabStop(*control), Shown(*control)});
  }
  return stops;
}

std::optional<std::size_t> SimDialogWindow::FocusPlace(const std::vector<KeyStop>& stops) const {
  for (std::size_t place = 0; place < stops.size(); ++place) {
    if (stops[place].name == focus_) return place;
  }
  return std::nullopt;
}

bool SimDialogWindow::Shown(const DialogControl& control) const {
  if (!control.visible) return false;
  if (control.frame.empty()) return true;
  const DialogControl* frame = Control(control.frame);
  return frame != nullptr && Shown(*frame);
}

void SimDialogWindow::FocusOn(const std::string& control) {
  const DialogControl* held = Control(control);
  if (held != nullptr && TakesFocus(held->kind) && Shown(*held)) focus_ = control;
}

void SimDialogWindow::KeepFocusShown() {
  if (focus_.empty()) return;
  const std::vector<KeyStop> stops = KeyStops();
  const std::optional<std::size_t> place = FocusPlace(stops);
  if (!place || stops[*place].shown) return;
  const std::optional<std::size_t> next = NextTabStop(stops, place, false);
  focus_ = next && stops[*next].shown ? stops[*next].name : "";
}

void SimDialogWindow::MoveToItemStartingWith(const std::string& list, int char_code) {
  // The handler may have closed the dialog.
  if (!shown_ || events_ == nullptr) return;
  const DialogControl* control = Control(list);
  if (control == nullptr || control->multiple_selection) return;
  const ControlKind kind = control->kind;
  if (kind != ControlKind::kListBox && kind != ControlKind::kFileList && kind != ControlKind::kDropDownList &&
      kind != ControlKind::kDriveList) {
    return;
  }
  const std::optional<int> next = NextItemStartingWith(control->items, control->index, char_code);
  // Moving to another item is a selection change, which the list reports as a click would.
  if (next && *next != control->index) events_->ItemSelected(list, *next);
}

void SimDialogWindow::Ignore(const ScriptAction& action, const std::string& reason) {
  std::cerr << "velmo-sim: at " << action.at_ms << ": " << ActionText(action) << ": " << reason << "; ignored\n";
}

void SimDialogWindow::Dump() {
  TraceLine line = tracer_.Line("Form").Field("window", kWindowName).RawField("controls", ControlsJson(controls_));
  if (focus_.empty()) {
    line.RawField("focus", "null");
  } else {
    line.Field("focus", focus_);
  }
  tracer_.Emit(line);
}

}  // namespace velmo::sim
