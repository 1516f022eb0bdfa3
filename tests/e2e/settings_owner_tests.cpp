// The settings dialog opened by the Screen Saver settings with "/c:NNNN": owned by that window,
// which is disabled while the dialog is open; with "/C" alone or nothing, a dialog of its own.
#include <windows.h>

#include <cstdint>
#include <string>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/handles.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

constexpr wchar_t kStandInClass[] = L"VelmoE2eSettingsStandIn";

LRESULT CALLBACK StandInProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, w, l);
}

// A top-level window of the driver standing in for the Screen Saver settings, on a thread that
// dispatches its messages as the settings' own thread does: enabling and owning a window of
// another process sends messages to it.
class StandInSettingsWindow {
 public:
  StandInSettingsWindow() : ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    Check(static_cast<bool>(ready_), "cannot make an event");
    thread_.Reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
    Check(static_cast<bool>(thread_), "cannot start the stand-in settings window's thread");
    WaitForSingleObject(ready_.Get(), INFINITE);
    Check(window_ != nullptr, "cannot make the stand-in settings window");
  }
  ~StandInSettingsWindow() {
    if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread_.Get(), INFINITE);
  }
  StandInSettingsWindow(const StandInSettingsWindow&) = delete;
  StandInSettingsWindow& operator=(const StandInSettingsWindow&) = delete;

  HWND Handle() const { return window_; }

 private:
  static DWORD WINAPI Run(void* self_address) {
    auto* self = static_cast<StandInSettingsWindow*>(self_address);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpszClassName = kStandInClass;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpfnWndProc = StandInProcedure;
    RegisterClassExW(&window_class);
    self->window_ = CreateWindowExW(0, kStandInClass, L"スクリーン セーバーの設定", WS_OVERLAPPEDWINDOW, 100, 100, 400,
                                    300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (self->window_ != nullptr) ShowWindow(self->window_, SW_SHOWNOACTIVATE);
    SetEvent(self->ready_.Get());
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
  }

  win32::UniqueHandle ready_;
  win32::UniqueHandle thread_;
  HWND window_ = nullptr;
};

std::wstring Decimal(HWND window) { return std::to_wstring(reinterpret_cast<std::uintptr_t>(window)); }

std::string HandleText(HWND window) { return window == nullptr ? "none" : std::to_string(reinterpret_cast<std::uintptr_t>(window)); }

void CloseDialog(const SaverProcess& saver, HWND dialog, bool by_close_box, const std::string& what) {
  if (by_close_box) {
    PressCloseBox(dialog);
  } else {
    Click(Control(dialog, "cmdOK"));
  }
  Check(saver.Ended(kStepTimeoutMs), what + ": the program still runs after the dialog was closed");
  Check(saver.ExitCode() == 0, Expected(what + ": exit code", "0", std::to_string(saver.ExitCode())));
}

void TheRequestingWindowOwnsTheDialogAndIsDisabledWhileItShows(const Environment& environment) {
  AppFolder folder(environment, "the_requesting_window_owns_the_dialog_and_is_disabled_while_it_shows");
  folder.WriteSettings(SaverSettings("bjg", "0", 4000, "", {}));
  const StandInSettingsWindow settings;
  const HWND requester = settings.Handle();
  struct Case {
    const char* what;
    bool by_close_box;
  };
  for (const Case& c : {Case{"closed by OK", false}, Case{"closed by the close box", true}}) {
    SaverProcess saver(folder, L"/c:" + Decimal(requester));
    const HWND dialog = WaitForDialog(saver);
    const HWND owner = GetWindow(dialog, GW_OWNER);
    Check(owner == requester, Expected(std::string(c.what) + ": the dialog's owner", HandleText(requester), HandleText(owner)));
    WaitUntil([&] { return !IsWindowEnabled(requester); }, kStepTimeoutMs,
              std::string(c.what) + ": the requesting window to be disabled while the dialog shows");
    CloseDialog(saver, dialog, c.by_close_box, c.what);
    Check(IsWindowEnabled(requester) != FALSE, std::string(c.what) + ": the requesting window is still disabled");
  }
}

void WithoutARequestingWindowTheDialogIsUnowned(const Environment& environment) {
  AppFolder folder(environment, "without_a_requesting_window_the_dialog_is_unowned");
  folder.WriteSettings(SaverSettings("bjg", "0", 4000, "", {}));
  const StandInSettingsWindow settings;
  // The stand-in is the foreground window, which "/C" alone does not take for the dialog's owner.
  SetForegroundWindow(settings.Handle());
  for (const wchar_t* arguments : {L"/C", L"", L"/c:1"}) {
    const std::string what = "arguments \"" + win32::Narrow(arguments) + "\"";
    SaverProcess saver(folder, arguments);
    const HWND dialog = WaitForDialog(saver);
    const HWND owner = GetWindow(dialog, GW_OWNER);
    Check(owner == nullptr, Expected(what + ": the dialog's owner", "none", HandleText(owner)));
    Check(IsWindowEnabled(settings.Handle()) != FALSE, what + ": another window was disabled");
    CloseDialog(saver, dialog, false, what);
  }
}

const Registration kOwned("the_requesting_window_owns_the_dialog_and_is_disabled_while_it_shows",
                          TheRequestingWindowOwnsTheDialogAndIsDisabledWhileItShows);
const Registration kUnowned("without_a_requesting_window_the_dialog_is_unowned",
                            WithoutARequestingWindowTheDialogIsUnowned);

}  // namespace
}  // namespace velmo::e2e
