// The settings dialog frmSet as a model of its controls: what each control shows, whether it is
// visible, which option of a group is selected, the items of the lists. The core owns this state;
// a platform realisation draws it and reports what the user does.
#pragma once

#include <string>
#include <vector>

namespace velmo {

enum class ControlKind {
  kFrame,
  kLabel,
  kTextBox,
  kOption,
  kButton,
  kDropDownList,  // a combo box without free text
  kListBox,       // sorted (lstDir) or with extended multiple selection (lstKabe)
  kFileList,
  kDriveList,
};

struct ControlFont {
  std::string face = "ＭＳ Ｐゴシック";
  double points = 9;
  bool bold = false;
};

struct DialogControl {
  std::string name;
  ControlKind kind = ControlKind::kLabel;
  // The frame that holds the control, empty for the dialog itself. Options in one frame form
  // one group.
  std::string frame;
  // Place and size in twips, relative to the frame (or the dialog's client area).
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  ControlFont font;
  bool centred = false;
  bool sorted = false;
  bool multiple_selection = false;

  // Caption, text, or the drop-down list's text.
  std::string text;
  bool visible = true;
  // Options: selected or not.
  bool value = false;
  // Lists: items, the current item (-1 none) and, for multiple selection, the selected items.
  std::vector<std::string> items;
  int index = -1;
  std::vector<bool> selected;
};

class DialogForm {
 public:
  DialogForm();

  // The control of that name; the names are fixed, so an unknown name is a programming error.
  DialogControl& operator[](const std::string& name);
  const DialogControl& operator[](const std::string& name) const;
  bool Has(const std::string& name) const;
  const std::vector<DialogControl>& Controls() const { return controls_; }

  std::string caption = "Velmo 設定";
  // The client area in twips, and the dialog's place on the screen in twips.
  int client_width = 9360;
  int client_height = 7695;
  int left = 0;
  int top = 0;

 private:
  std::size_t IndexOf(const std::string& name) const;
  std::vector<DialogControl> controls_;
};

}  // namespace velmo
