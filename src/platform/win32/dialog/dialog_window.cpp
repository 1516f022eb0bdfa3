// The settings dialog's window, its controls' places and fonts, and its procedures. The
// procedures only decode each message and hand it to the dialog's events; the dialog then
// refreshes what changed, so no control changes its own state here.
#include "platform/win32/dialog/dialog_window.h"

#include <algorithm>
#include <utility>

#include "core/failure.h"
#include "dialog/keyboard_order.h"
#include "platform/win32/desktop/dpi.h"
#include "platform/win32/dialog/dialog_controls.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {
namespace {

// A fixed dialog: a caption with its close box, no minimise or maximise box, no sizing border.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
constexpr UINT_PTR kSubclassId = 1;
constexpr int kTwipsPerInch = 1440;
// WM_GETDPISCALEDSIZE, sent from Windows 10 1703 on; the headers for Windows 7 do not name it.
constexpr UINT kGetDpiScaledSize = 0x02E4;

bool StartsGroup(const std::string& control) {
  for (const KeyboardPlace& place : KeyboardOrder()) {
    if (place.name == control) return place.group_start;
  }
  return false;
}

// The push button with the focus shows the default button's border, as in a dialog box.
void ShowAsDefault(HWND button, bool is_default) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
  const DWORD type = is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  SendMessageW(button, BM_SETSTYLE, (style & 0xFFFF & ~static_cast<DWORD>(BS_TYPEMASK)) | type, TRUE);
}

void RegisterDialogClass(WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpszClassName = kDialogClassName;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpfnWndProc = procedure;
  // The room a dialog box's window keeps, which IsDialogMessageW may look for.
  window_class.cbWndExtra = DLGWINDOWEXTRA;
  // A system colour index, not a brush of ours: the face colour of dialogs.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    ThrowLastError("RegisterClassExW");
  }
}

bool SamePlace(const DialogControl& a, const DialogControl& b) {
  return a.frame == b.frame && a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.font.face == b.font.face && a.font.points == b.font.points && a.font.bold == b.font.bold;
}

// Clears the flag again however the refresh ends.
class RefreshScope {
 public:
  explicit RefreshScope(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
  ~RefreshScope() { flag_ = before_; }
  RefreshScope(const RefreshScope&) = delete;
  RefreshScope& operator=(const RefreshScope&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

Win32DialogWindow::Win32DialogWindow(HandlerExceptions& handler_exceptions, HWND requesting_window)
    : handler_exceptions_(handler_exceptions), requesting_window_(requesting_window), dpi_(SystemDpi()) {}

Win32DialogWindow::~Win32DialogWindow() { Unload(); }

void Win32DialogWindow::Create(const DialogForm& form, DialogEvents& events) {
  if (window_) throw Failure("the settings dialog window exists already");
  RegisterDialogClass(&Procedure);
  if (!common_controls_) common_controls_.emplace();
  try {
    // Owned, it stays in front of the Screen Saver settings that asked for it. A window that has
    // gone since is no owner.
    owner_ = requesting_window_ != nullptr && IsWindow(requesting_window_) ? requesting_window_ : nullptr;
    HWND window = CreateWindowExW(kExStyle, kDialogClassName, Widen(form.caption).c_str(), kStyle, 0, 0, 0, 0, owner_,
                                  nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) ThrowLastError("CreateWindowExW of the settings dialog");
    window_.Reset(window);
    dpi_ = WindowDpi(window);
    left_twips_ = form.left;
    top_twips_ = form.top;
    client_width_twips_ = form.client_width;
    client_height_twips_ = form.client_height;
    CreateControls(form);
    Layout();
    Place(left_twips_, top_twips_);
    keyboard_ = std::make_unique<DialogKeyboard>(window, [this](HWND control) { ArrowMovedFocus(control); });
    events_ = &events;
  } catch (...) {
    Unload();
    throw;
  }
}

void Win32DialogWindow::CreateControls(const DialogForm& form) {
  const RefreshScope scope(refreshing_);
  const DialogControl nothing_shown;
  int id = kFirstDialogControlId;
  for (const DialogControl& control : form.Controls()) {
    HWND handle = CreateControlWindow(window_.Get(), control, id, StartsGroup(control.name));
    controls_.push_back(ControlWindow{control, handle, id, 0});
    ++id;
    // Keys typed in a control reach the dialog before the control does its own part.
    if (TakesFocus(control.kind) &&
        !common_controls_->SetSubclass(handle, &ControlProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
      throw Failure("SetWindowSubclass of " + control.name);
    }
    ShowControlState(handle, nothing_shown, control);
  }
  StackInKeyboardOrder();
  ShowVisibility();
}

void Win32DialogWindow::StackInKeyboardOrder() {
  // A group box paints only its line and caption, so a frame above the controls it holds in the
  // stack never hides them.
  HWND above = HWND_TOP;
  for (const KeyboardPlace& place : KeyboardOrder()) {
    const ControlWindow* control = Find(place.name);
    if (control == nullptr) continue;
    SetWindowPos(control->handle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control->handle;
  }
}

void Win32DialogWindow::Refresh(const DialogControl& control) {
  ControlWindow* shown = Find(control.name);
  if (shown == nullptr) throw Failure("the settings dialog window has no control " + control.name);
  const RefreshScope scope(refreshing_);
  ShowControlState(shown->handle, shown->model, control);
  const bool moved = !SamePlace(shown->model, control);
  const bool shown_or_hidden = shown->model.visible != control.visible;
  shown->model = control;
  if (moved) Layout();
  if (shown_or_hidden) ShowVisibility();
}

void Win32DialogWindow::SetCaption(const std::string& caption) {
  if (window_ && !SetWindowTextW(window_.Get(), Widen(caption).c_str())) ThrowLastError("SetWindowTextW");
}

void Win32DialogWindow::Place(int left_twips, int top_twips) {
  left_twips_ = left_twips;
  top_twips_ = top_twips;
  if (!window_) return;
  RECT outer;
  GetWindowRect(window_.Get(), &outer);
  POINT place{Pixels(left_twips), Pixels(top_twips)};
  // Kept inside the work area of its monitor, as the dialog manager keeps a dialog box
  // (DM_REPOSITION): the screen's size in twips counts 15 twips a pixel whatever the DPI, so
  // above 96 DPI a place computed from it can lie partly off the screen.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    place.x = std::max(work.left, std::min(place.x, work.right - (outer.right - outer.left)));
    place.y = std::max(work.top, std::min(place.y, work.bottom - (outer.bottom - outer.top)));
  }
  SetWindowPos(window_.Get(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32DialogWindow::Show() {
  if (!window_) return;
  // As a modal dialog disables its owner: the settings' 設定 button cannot open a second dialog.
  // EnableWindow gives whether the owner was disabled already; then it is not ours to enable.
  if (owner_ != nullptr && !owner_disabled_) owner_disabled_ = !EnableWindow(owner_, FALSE);
  ShowWindow(window_.Get(), SW_SHOW);
  // Started from the Screen Saver settings, the program is not the foreground one yet.
  SetForegroundWindow(window_.Get());
  if (HWND first = GetNextDlgTabItem(window_.Get(), nullptr, FALSE)) SetFocus(first);
  // The focus rectangles and mnemonics show from the start when the keyboard opened the dialog,
  // and from the first key that moves about it otherwise, as in a dialog box.
  SendMessageW(window_.Get(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

void Win32DialogWindow::Unload() {
  events_ = nullptr;
  focused_ = nullptr;
  keyboard_.reset();
  if (window_) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
  // Enabled before the dialog goes, so that the activation goes back to the owner and not to
  // some other program's window.
  if (owner_disabled_) EnableWindow(owner_, TRUE);
  owner_disabled_ = false;
  owner_ = nullptr;
  window_.Reset();
  controls_.clear();
  fonts_.Clear();
}

int Win32DialogWindow::TextWidthTwips(const std::string& text) {
  if (text.empty()) return 0;
  // The dialog's own font: the model's font as a control has it before anything is set.
  const HFONT font = fonts_.Get(ControlFont{}, dpi_);
  const WindowDc dc(window_.Get());
  if (dc.Get() == nullptr) throw Failure("GetDC of the settings dialog");
  const Selection selection(dc.Get(), font);
  const std::wstring wide = Widen(text);
  SIZE size{};
  if (!GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size)) {
    ThrowLastError("GetTextExtentPoint32W");
  }
  return MulDiv(size.cx, kTwipsPerInch, static_cast<int>(dpi_));
}

int Win32DialogWindow::TwipsPerPixelX() { return MulDiv(1, kTwipsPerInch, static_cast<int>(dpi_)); }

void Win32DialogWindow::SetHorizontalExtent(const std::string& list, int pixels) {
  ControlWindow* control = Find(list);
  // A list the window does not hold (none while it is closed) is passed over: the call has no
  // outcome to report.
  if (control == nullptr) return;
  control->horizontal_extent = pixels;
  // The result is ignored: the message has none.
  SendMessageW(control->handle, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels), 0);
}

Win32DialogWindow::ControlWindow* Win32DialogWindow::Find(const std::string& name) {
  for (ControlWindow& control : controls_) {
    if (control.model.name == name) return &control;
  }
  return nullptr;
}

Win32DialogWindow::ControlWindow* Win32DialogWindow::FindById(int id) {
  const int index = id - kFirstDialogControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return &controls_[static_cast<std::size_t>(index)];
}

Win32DialogWindow::ControlWindow* Win32DialogWindow::FindByHandle(HWND handle) {
  for (ControlWindow& control : controls_) {
    if (control.handle == handle) return &control;
  }
  return nullptr;
}

bool Win32DialogWindow::Visible(const ControlWindow& control) {
  if (!control.model.visible) return false;
  if (control.model.frame.empty()) return true;
  const ControlWindow* frame = Find(control.model.frame);
  return frame != nullptr && Visible(*frame);
}

void Win32DialogWindow::ShowVisibility() {
  for (const ControlWindow& control : controls_) {
    const bool visible = Visible(control);
    // The control's own style bit: IsWindowVisible says false for every control while the
    // dialog itself is hidden.
    const bool visible_now = (GetWindowLongPtrW(control.handle, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible_now == visible) continue;
    // A control hidden with the focus would keep taking the keys.
    if (!visible && GetFocus() == control.handle) MoveFocus(control.handle);
    ShowWindow(control.handle, visible ? SW_SHOWNA : SW_HIDE);
  }
}

POINT Win32DialogWindow::PlaceInClientTwips(const DialogControl& control) {
  POINT place{control.left, control.top};
  for (const ControlWindow* frame = Find(control.frame); frame != nullptr; frame = Find(frame->model.frame)) {
    place.x += frame->model.left;
    place.y += frame->model.top;
  }
  return place;
}

int Win32DialogWindow::Pixels(int twips) const { return MulDiv(twips, static_cast<int>(dpi_), kTwipsPerInch); }

PixelSize Win32DialogWindow::OuterSize(UINT dpi) const {
  RECT frame{0, 0, 0, 0};
  if (!AdjustWindowRectForDpi(frame, kStyle, kExStyle, dpi)) ThrowLastError("AdjustWindowRectExForDpi");
  return WindowSizeAtDpi(client_width_twips_, client_height_twips_, dpi,
                         ScreenRect{frame.left, frame.top, frame.right, frame.bottom});
}

void Win32DialogWindow::Layout() {
  const PixelSize outer = OuterSize(dpi_);
  SetWindowPos(window_.Get(), nullptr, 0, 0, outer.width, outer.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const ControlWindow& control : controls_) {
    const DialogControl& model = control.model;
    const POINT place = PlaceInClientTwips(model);
    // Each edge rounded on its own, so that controls that meet in twips meet in pixels.
    const int left = Pixels(place.x);
    const int top = Pixels(place.y);
    const int width = Pixels(place.x + model.width) - left;
    const int height = CreatedHeight(model.kind, Pixels(place.y + model.height) - top);
    SetWindowPos(control.handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(model.font, dpi_)), FALSE);
  }
  InvalidateRect(window_.Get(), nullptr, TRUE);
}

void Win32DialogWindow::DpiChanged(UINT dpi, const RECT& suggested) {
  const UINT before = dpi_;
  dpi_ = dpi;
  Layout();
  fonts_.KeepOnly(dpi_);
  for (ControlWindow& control : controls_) {
    if (control.horizontal_extent == 0) continue;
    control.horizontal_extent = MulDiv(control.horizontal_extent, static_cast<int>(dpi), static_cast<int>(before));
    SendMessageW(control.handle, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(control.horizontal_extent), 0);
  }
  // Only the suggested place: the window keeps the size its own layout gave it.
  const ScreenRect placed =
      PlaceAfterDpiChange(ScreenRect{suggested.left, suggested.top, suggested.right, suggested.bottom}, OuterSize(dpi_));
  SetWindowPos(window_.Get(), nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32DialogWindow::MoveFocusTo(HWND control) {
  if (control == nullptr || !IsChild(window_.Get(), control)) return;
  const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
  if ((code & DLGC_STATIC) != 0) return;
  SetFocus(control);
  if ((code & DLGC_HASSETSEL) != 0) SendMessageW(control, EM_SETSEL, 0, -1);
}

LRESULT Win32DialogWindow::DefaultButton() const {
  const HWND focus = GetFocus();
  for (const ControlWindow& control : controls_) {
    if (control.handle == focus && control.model.kind == ControlKind::kButton) {
      return MAKELRESULT(control.id, DC_HASDEFID);
    }
  }
  return 0;
}

void Win32DialogWindow::ArrowMovedFocus(HWND handle) {
  const ControlWindow* control = FindByHandle(handle);
  if (control == nullptr || control->model.kind != ControlKind::kOption) return;
  if (SendMessageW(handle, BM_GETCHECK, 0, 0) == BST_CHECKED) return;
  const std::string name = control->model.name;
  Forward([this, name] { events_->Clicked(name); });
}

void Win32DialogWindow::MoveFocus(HWND from) {
  HWND next = GetNextDlgTabItem(window_.Get(), from, FALSE);
  if (next != nullptr && next != from) SetFocus(next);
}

template <typename Call>
void Win32DialogWindow::Forward(Call&& call) {
  if (events_ != nullptr) handler_exceptions_.Run(std::forward<Call>(call));
}

LRESULT CALLBACK Win32DialogWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32DialogWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  return self->handler_exceptions_.Guard(0, [&] { return self->Handle(window, message, w, l); });
}

LRESULT Win32DialogWindow::Handle(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      // From a control (lParam its window), or from the dialog manager for the default button,
      // which Enter presses; the dialog has no menu or accelerators, and no control of the ids
      // of OK and Cancel that Enter and Esc send elsewhere.
      if (l != 0) {
        Notified(LOWORD(w), HIWORD(w));
      } else if (const ControlWindow* control = FindById(LOWORD(w));
                 control != nullptr && control->model.kind == ControlKind::kButton && HIWORD(w) == BN_CLICKED) {
        Notified(LOWORD(w), BN_CLICKED);
      }
      return 0;
    case WM_NEXTDLGCTL:
      MoveFocusTo(LOWORD(l) != 0 ? reinterpret_cast<HWND>(w) : GetNextDlgTabItem(window, GetFocus(), w != 0));
      return 0;
    case DM_GETDEFID:
      return DefaultButton();
    case WM_CLOSE:
      // The close box: the dialog unloads the window itself.
      Forward([this] { events_->CloseBox(); });
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        HWND focus = GetFocus();
        focused_ = focus != nullptr && IsChild(window, focus) ? focus : nullptr;
      }
      // The default handling gives the window the focus, and WM_SETFOCUS passes it on.
      return DefWindowProcW(window, message, w, l);
    case WM_SETFOCUS:
      // Back to the control that had the focus, as a dialog box does.
      if (focused_ != nullptr && IsWindow(focused_) && IsWindowVisible(focused_)) {
        SetFocus(focused_);
      } else {
        MoveFocus(nullptr);
      }
      return 0;
    case kGetDpiScaledSize: {
      // The size the window will give itself at the new DPI, so that the rectangle that comes with
      // WM_DPICHANGED suggests it.
      const PixelSize size = OuterSize(LOWORD(w));
      auto* suggested = reinterpret_cast<SIZE*>(l);
      suggested->cx = size.width;
      suggested->cy = size.height;
      return TRUE;
    }
    case WM_DPICHANGED:
      DpiChanged(LOWORD(w), *reinterpret_cast<const RECT*>(l));
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

void Win32DialogWindow::Notified(int id, int code) {
  const ControlWindow* control = FindById(id);
  if (control == nullptr || refreshing_) return;
  // Copies: the handlers may refresh or unload the window's controls.
  const std::string name = control->model.name;
  switch (control->model.kind) {
    case ControlKind::kButton:
    case ControlKind::kOption:
      if (code == BN_CLICKED) Forward([this, name] { events_->Clicked(name); });
      break;
    case ControlKind::kTextBox:
      if (code == EN_CHANGE) {
        const std::string text = ControlText(control->handle);
        Forward([this, name, text] { events_->TextChanged(name, text); });
      }
      break;
    case ControlKind::kListBox:
    case ControlKind::kFileList:
      if (code == LBN_SELCHANGE) {
        const int index = ActedOnItem(control->handle, control->model);
        if (index >= 0) Forward([this, name, index] { events_->ItemSelected(name, index); });
      } else if (code == LBN_DBLCLK) {
        const int index = ActedOnItem(control->handle, control->model);
        Forward([this, name, index] { events_->DoubleClicked(name, index); });
      }
      break;
    case ControlKind::kDropDownList:
    case ControlKind::kDriveList:
      if (code == CBN_SELCHANGE) {
        const int index = ActedOnItem(control->handle, control->model);
        if (index >= 0) Forward([this, name, index] { events_->ItemSelected(name, index); });
      }
      break;
    case ControlKind::kFrame:
    case ControlKind::kLabel:
      break;
  }
}

void Win32DialogWindow::CharacterTyped(HWND handle, int char_code) {
  const ControlWindow* control = FindByHandle(handle);
  if (control == nullptr) return;
  const std::string name = control->model.name;
  Forward([this, name, char_code] { events_->KeyPressed(name, char_code); });
}

LRESULT CALLBACK Win32DialogWindow::ControlProcedure(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                                     DWORD_PTR self_address) {
  auto* self = reinterpret_cast<Win32DialogWindow*>(self_address);
  return self->handler_exceptions_.Guard(0, [&] { return self->HandleControlMessage(control, message, w, l); });
}

LRESULT Win32DialogWindow::HandleControlMessage(HWND control, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = common_controls_->DefaultProcedure(control, message, w, l);
      // A control whose handler hears every character takes Enter and Esc from the dialog
      // manager; Tab it leaves to the dialog, which moves on.
      const auto* key = reinterpret_cast<const MSG*>(l);
      const ControlWindow* held = FindByHandle(control);
      if (key != nullptr && held != nullptr && HearsEveryKey(held->model.name) && key->message == WM_KEYDOWN &&
          (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT answer = common_controls_->DefaultProcedure(control, message, w, l);
      const ControlWindow* held = FindByHandle(control);
      if (held != nullptr && held->model.kind == ControlKind::kButton) ShowAsDefault(control, message == WM_SETFOCUS);
      return answer;
    }
    case WM_CHAR: {
      // The dialog's handler first, with the item that was current when the key came; only then
      // the control's own reaction (a list moves to the next item starting with the letter, and
      // says so as a selection change). The handler may have taken the control away.
      CharacterTyped(control, static_cast<int>(w));
      if (!IsWindow(control) || FindByHandle(control) == nullptr) return 0;
      return common_controls_->DefaultProcedure(control, message, w, l);
    }
    case WM_NCDESTROY:
      common_controls_->RemoveSubclass(control, &ControlProcedure, kSubclassId);
      break;
    default:
      break;
  }
  return common_controls_->DefaultProcedure(control, message, w, l);
}

}  // namespace velmo::win32
