// JSON of the dialog's controls for the Form trace line.
#include "platform/sim/desktop/form_dump.h"

#include "trace/trace_line.h"

namespace velmo::sim {
namespace {

bool HasItems(ControlKind kind) {
  return kind == ControlKind::kListBox || kind == ControlKind::kDropDownList ||
         kind == ControlKind::kFileList || kind == ControlKind::kDriveList;
}

// A list box or file list shows its items, not one text of its own.
bool HasText(ControlKind kind) { return kind != ControlKind::kListBox && kind != ControlKind::kFileList; }

std::string ItemsJson(const std::vector<std::string>& items) {
  std::string json = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) json += ',';
    json += JsonString(items[i]);
  }
  return json + "]";
}

std::string ControlJson(const DialogControl& control) {
  std::string json = "{";
  if (HasText(control.kind)) json += "\"text\":" + JsonString(control.text) + ",";
  json += std::string("\"visible\":") + (control.visible ? "true" : "false");
  if (control.kind == ControlKind::kOption) json += std::string(",\"value\":") + (control.value ? "true" : "false");
  if (HasItems(control.kind)) {
    json += ",\"items\":" + ItemsJson(control.items);
    json += ",\"index\":" + std::to_string(control.index);
  }
  return json + "}";
}

}  // namespace

std::string ControlsJson(const std::vector<DialogControl>& controls) {
  std::string json = "{";
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (i > 0) json += ',';
    json += JsonString(controls[i].name) + ":" + ControlJson(controls[i]);
  }
  return json + "}";
}

}  // namespace velmo::sim
