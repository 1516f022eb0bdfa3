// The dialog's controls as BUTTON, STATIC, EDIT, COMBOBOX and LISTBOX windows.
#include "platform/win32/dialog/dialog_controls.h"

#include <vector>

#include "core/failure.h"
#include "dialog/keyboard_order.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {
namespace {

// Room for this many items below a combo box's field when its list drops down.
constexpr int kDroppedItems = 8;

// Whether Tab stops at the control is set apart from the kind: an option's tab stop follows its
// check.
struct WindowKind {
  const wchar_t* class_name;
  DWORD style;
  DWORD ex_style;
};

WindowKind KindOf(const DialogControl& control) {
  switch (control.kind) {
    case ControlKind::kFrame:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::kLabel:
      return {L"STATIC", static_cast<DWORD>((control.centred ? SS_CENTER : SS_LEFT) | SS_NOPREFIX), 0};
    case ControlKind::kTextBox:
      return {L"EDIT", static_cast<DWORD>((control.centred ? ES_CENTER : ES_LEFT) | ES_AUTOHSCROLL),
              WS_EX_CLIENTEDGE};
    case ControlKind::kOption:
      // Not BS_AUTORADIOBUTTON: a click only reports itself, and the dialog decides which option
      // of the group is checked.
      return {L"BUTTON", BS_RADIOBUTTON | BS_MULTILINE, 0};
    case ControlKind::kButton:
      return {L"BUTTON", BS_PUSHBUTTON | BS_MULTILINE, 0};
    case ControlKind::kDropDownList:
    case ControlKind::kDriveList:
      return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case ControlKind::kListBox:
    case ControlKind::kFileList:
      // No LBS_SORT, even for a sorted list: the dialog gives the items in its own order, and
      // the indexes it hears back must be those of its items, so the control keeps them as
      // given. WS_HSCROLL on every list: the bar shows only when a horizontal extent wider than
      // the list is set.
      return {L"LISTBOX",
              static_cast<DWORD>(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL |
                                 (control.multiple_selection ? LBS_EXTENDEDSEL : 0)),
              WS_EX_CLIENTEDGE};
  }
  throw Failure("unknown kind of control " + control.name);
}

bool IsCombo(ControlKind kind) { return kind == ControlKind::kDropDownList || kind == ControlKind::kDriveList; }

bool IsList(ControlKind kind) { return kind == ControlKind::kListBox || kind == ControlKind::kFileList; }

bool HasText(ControlKind kind) { return !IsCombo(kind) && !IsList(kind); }

bool ItemIndexValid(const DialogControl& control, int index) {
  return index >= 0 && index < static_cast<int>(control.items.size());
}

// The item a combo box shows: the model's current item; for a drop-down list without one, the
// item whose text the model holds.
int ShownComboItem(const DialogControl& control) {
  if (ItemIndexValid(control, control.index)) return control.index;
  if (control.kind == ControlKind::kDropDownList) {
    for (std::size_t i = 0; i < control.items.size(); ++i) {
      if (control.items[i] == control.text) return static_cast<int>(i);
    }
  }
  return -1;
}

// Puts the items in again, in the model's order, without a repaint for each one.
void FillItems(HWND window, const DialogControl& control) {
  const bool combo = IsCombo(control.kind);
  SendMessageW(window, WM_SETREDRAW, FALSE, 0);
  SendMessageW(window, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  for (const std::string& item : control.items) {
    const std::wstring text = Widen(item);
    const LRESULT added =
        SendMessageW(window, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (added < 0) {
      SendMessageW(window, WM_SETREDRAW, TRUE, 0);
      throw Failure("the list " + control.name + " cannot hold its items");
    }
  }
  SendMessageW(window, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(window, nullptr, TRUE);
}

void ShowTabStop(HWND window, bool tab_stop) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR wanted = tab_stop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
  if (wanted != style) SetWindowLongPtrW(window, GWL_STYLE, wanted);
}

void ShowSelection(HWND window, const DialogControl& control) {
  if (IsCombo(control.kind)) {
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(ShownComboItem(control)), 0);
  } else if (!control.multiple_selection) {
    SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(ItemIndexValid(control, control.index) ? control.index : -1),
                 0);
  } else {
    for (std::size_t i = 0; i < control.items.size(); ++i) {
      const bool selected = i < control.selected.size() && control.selected[i];
      SendMessageW(window, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(i));
    }
    if (ItemIndexValid(control, control.index)) {
      SendMessageW(window, LB_SETCARETINDEX, static_cast<WPARAM>(control.index), FALSE);
    }
  }
}

}  // namespace

HWND CreateControlWindow(HWND dialog, const DialogControl& control, int id, bool group_start) {
  const WindowKind kind = KindOf(control);
  const std::wstring text = HasText(control.kind) ? Widen(control.text) : std::wstring();
  const DWORD style = WS_CHILD | kind.style | (group_start ? WS_GROUP : 0);
  HWND window = CreateWindowExW(kind.ex_style, kind.class_name, text.c_str(), style, 0, 0, 0, 0,
                                dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                nullptr);
  if (window == nullptr) ThrowLastError("CreateWindowExW of " + control.name);
  return window;
}

bool TakesFocus(ControlKind kind) { return kind != ControlKind::kFrame && kind != ControlKind::kLabel; }

int CreatedHeight(ControlKind kind, int height_pixels) {
  return IsCombo(kind) ? height_pixels * (1 + kDroppedItems) : height_pixels;
}

void ShowControlState(HWND window, const DialogControl& shown, const DialogControl& model) {
  // Compared with what the window holds, not with the model's last word: the user may have
  // typed since.
  if (HasText(model.kind) && ControlText(window) != model.text) {
    if (!SetWindowTextW(window, Widen(model.text).c_str())) ThrowLastError("SetWindowTextW of " + model.name);
  }
  if (model.kind == ControlKind::kOption) {
    SendMessageW(window, BM_SETCHECK, model.value ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  ShowTabStop(window, TabStop(model));
  if (IsCombo(model.kind) || IsList(model.kind)) {
    if (shown.items != model.items) FillItems(window, model);
    ShowSelection(window, model);
  }
}

std::string ControlText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return "";
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  return Narrow(std::wstring_view(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0)));
}

int ActedOnItem(HWND window, const DialogControl& control) {
  const UINT message = IsCombo(control.kind)         ? CB_GETCURSEL
                       : control.multiple_selection ? LB_GETCARETINDEX
                                                    : LB_GETCURSEL;
  const auto index = static_cast<int>(SendMessageW(window, message, 0, 0));
  return ItemIndexValid(control, index) ? index : -1;
}

}  // namespace velmo::win32
