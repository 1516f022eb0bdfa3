// The platform's side of the settings dialog: a window that shows the controls of the model and
// reports what the user does to them. It decides nothing.
#pragma once

#include <string>

#include "dialog/dialog_form.h"

namespace velmo {

// What the user did, reported by the platform inside PumpEvents or its message loop.
class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  // A button pressed, or an option clicked (selected or not before).
  virtual void Clicked(const std::string& control) = 0;
  // The user changed a text box's text.
  virtual void TextChanged(const std::string& control, const std::string& text) = 0;
  // The user picked an item of a list, drop-down list or drive list; on a list with multiple
  // selection the item's selection is toggled and it becomes the current item.
  virtual void ItemSelected(const std::string& control, int index) = 0;
  virtual void DoubleClicked(const std::string& control, int index) = 0;
  // A character typed while the control has the focus.
  virtual void KeyPressed(const std::string& control, int char_code) = 0;
  // The window's own close box.
  virtual void CloseBox() = 0;
};

class DialogWindowPort {
 public:
  virtual ~DialogWindowPort() = default;
  // Creates the window and every control of the form, hidden; a Failure when it cannot.
  virtual void Create(const DialogForm& form, DialogEvents& events) = 0;
  // Shows what the model now holds for this control.
  virtual void Refresh(const DialogControl& control) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Puts the window's top-left corner on the screen, twips.
  virtual void Place(int left_twips, int top_twips) = 0;
  virtual void Show() = 0;
  virtual void Unload() = 0;
  // The width of the text in the dialog's own font, twips.
  virtual int TextWidthTwips(const std::string& text) = 0;
  virtual int TwipsPerPixelX() = 0;
  // The list box's horizontal scroll extent, pixels; the result is ignored.
  virtual void SetHorizontalExtent(const std::string& list, int pixels) = 0;
};

}  // namespace velmo
