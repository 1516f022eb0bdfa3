// The settings dialog's controls as standard Windows controls: which control each kind of the
// model becomes, and how a control is made to show the model's text, check and items.
#pragma once

#include <windows.h>

#include <string>

#include "dialog/dialog_form.h"

namespace velmo::win32 {

// Creates the control as a hidden child of the dialog with the model's text, at no size yet,
// starting a group of the arrow keys or not; a Failure when it cannot.
HWND CreateControlWindow(HWND dialog, const DialogControl& control, int id, bool group_start);

// Whether the user can put the focus on the control: what frames and labels cannot.
bool TakesFocus(ControlKind kind);

// The control's height as created: a combo box's height includes its dropped-down list.
int CreatedHeight(ControlKind kind, int height_pixels);

// Makes the control show the model's text, option check, list items and current or selected
// items, and stop Tab or not; shown is what the model said at the last showing (items the same
// are not put in again, so a list keeps its scroll position). Place, font and visibility are not
// touched.
void ShowControlState(HWND window, const DialogControl& shown, const DialogControl& model);

// The control's text as the window holds it now.
std::string ControlText(HWND window);

// The item the user acted on: the current item, or on a list with multiple selection the one
// with the focus rectangle, whose selection the click or key toggled; -1 for none.
int ActedOnItem(HWND window, const DialogControl& control);

}  // namespace velmo::win32
