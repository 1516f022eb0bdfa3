// The settings dialog on Windows: a top-level window holding one standard control for each
// control of the model, placed in twips at the window's DPI and stacked in the dialog's keyboard
// order, and what the user does to them reported to the dialog's events. The window does for the
// dialog manager what a dialog box's own window procedure would: it moves the focus for
// WM_NEXTDLGCTL, makes the push button with the focus the default one, and names it for
// DM_GETDEFID.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog/dialog_window_port.h"
#include "platform/win32/dialog/common_controls.h"
#include "platform/win32/dialog/dialog_dpi.h"
#include "platform/win32/dialog/dialog_fonts.h"
#include "platform/win32/dialog/dialog_keyboard.h"
#include "platform/win32/system/handler_exceptions.h"
#include "platform/win32/system/handles.h"

namespace velmo::win32 {

// The window class of the settings dialog, and the id of each control's window: this number
// plus the control's index in the form, so that a test driver can find a control by its name.
inline constexpr wchar_t kDialogClassName[] = L"VelmoSettingsDialog";
inline constexpr int kFirstDialogControlId = 1000;

class Win32DialogWindow : public DialogWindowPort {
 public:
  // Exceptions of the dialog's handlers are kept in handler_exceptions, to be thrown again by
  // whoever dispatched the message. requesting_window: the window that asked for the settings
  // (null for none); while it exists it owns the dialog and is disabled while the dialog shows.
  Win32DialogWindow(HandlerExceptions& handler_exceptions, HWND requesting_window);
  ~Win32DialogWindow() override;
  Win32DialogWindow(const Win32DialogWindow&) = delete;
  Win32DialogWindow& operator=(const Win32DialogWindow&) = delete;

  // A second Create while the window exists is a Failure.
  void Create(const DialogForm& form, DialogEvents& events) override;
  // A control the window does not hold is a Failure.
  void Refresh(const DialogControl& control) override;
  void SetCaption(const std::string& caption) override;
  void Place(int left_twips, int top_twips) override;
  void Show() override;
  void Unload() override;
  int TextWidthTwips(const std::string& text) override;
  int TwipsPerPixelX() override;
  void SetHorizontalExtent(const std::string& list, int pixels) override;

  // Null while the window does not exist: the owner of the dialogs it opens.
  HWND Handle() const { return window_.Get(); }

 private:
  struct ControlWindow {
    DialogControl model;
    // A child of the dialog's window, destroyed with it.
    HWND handle = nullptr;
    int id = 0;
    // Pixels at the DPI the extent was set for; 0 while none was.
    int horizontal_extent = 0;
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR subclass,
                                           DWORD_PTR self);
  LRESULT HandleControlMessage(HWND control, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(HWND window, UINT message, WPARAM w, LPARAM l);
  void Notified(int id, int code);
  void CharacterTyped(HWND control, int char_code);
  // An arrow key gave the control the focus: an option it reaches becomes the selected one.
  void ArrowMovedFocus(HWND control);
  void DpiChanged(UINT dpi, const RECT& suggested);
  // The window's outer size at the DPI for the client area of the form.
  PixelSize OuterSize(UINT dpi) const;
  // WM_NEXTDLGCTL: the focus to the control, with an edit box's text selected, as a dialog box
  // moves it; none to a label or frame.
  void MoveFocusTo(HWND control);
  // DM_GETDEFID: the push button with the focus is the default one; none is otherwise.
  LRESULT DefaultButton() const;
  template <typename Call>
  void Forward(Call&& call);

  void CreateControls(const DialogForm& form);
  // Top of the stack first, in the keyboard order, so that Tab follows it and each label comes
  // right before what it names.
  void StackInKeyboardOrder();
  ControlWindow* Find(const std::string& name);
  ControlWindow* FindById(int id);
  ControlWindow* FindByHandle(HWND handle);
  // Visible when the model says so and so do all the frames around it.
  bool Visible(const ControlWindow& control);
  void ShowVisibility();
  // Places and sizes the window and every control, with their fonts, at the current DPI.
  void Layout();
  POINT PlaceInClientTwips(const DialogControl& control);
  int Pixels(int twips) const;
  // To the next tab stop after the control (from none: the first).
  void MoveFocus(HWND from);

  HandlerExceptions& handler_exceptions_;
  HWND requesting_window_;
  // The requesting window while it owns the open dialog, and whether we disabled it.
  HWND owner_ = nullptr;
  bool owner_disabled_ = false;
  DialogEvents* events_ = nullptr;
  UINT dpi_;
  int left_twips_ = 0;
  int top_twips_ = 0;
  int client_width_twips_ = 0;
  int client_height_twips_ = 0;
  // Set while the window shows a change of the model, whose notifications are no user's doing.
  bool refreshing_ = false;
  // The control that had the focus when the window was last deactivated.
  HWND focused_ = nullptr;
  // Declared before the window: the fonts outlive the controls that use them, and the common
  // controls the controls subclassed through them. Loaded at the first opening.
  std::optional<CommonControls> common_controls_;
  DialogFonts fonts_;
  std::vector<ControlWindow> controls_;
  UniqueWindow window_;
  // While the window exists; unhooked before the window goes.
  std::unique_ptr<DialogKeyboard> keyboard_;
};

}  // namespace velmo::win32
