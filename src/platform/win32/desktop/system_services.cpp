// System services on Windows.
#include "platform/win32/desktop/system_services.h"

#include "platform/win32/desktop/screen_twips.h"
#include "platform/win32/desktop/session.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {

TwipsSize Win32SystemServices::ScreenTwips() { return PrimaryScreenTwips(); }

void Win32SystemServices::SetSaverRunning(bool running) {
  // The result is ignored: the flag only tells the system to hold back its own key handling, and
  // a saver that could not set it still shows its pictures. Newer Windows ignore it altogether.
  BOOL previous = FALSE;
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

void Win32SystemServices::ShowMessage(const std::string& text, MessageIcon icon) {
  // While the saver window is topmost, the box is its own: a window stays in front of its owner,
  // where a topmost box alone may open behind the topmost saver (so it does under Wine). Any
  // other time the box is modal to the whole thread, so the settings dialog waits (and cannot
  // SAVE again) meanwhile.
  const HWND owner = saver_window_.TopmostHandle();
  UINT style = MB_OK | MB_TOPMOST | MB_SETFOREGROUND | (owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL);
  if (icon == MessageIcon::kError) style |= MB_ICONERROR;
  const int result = MessageBoxW(owner, Widen(text).c_str(), L"Velmo", style);
  // The box's own message loop ran our window's handlers.
  handler_exceptions_.RethrowPending();
  if (result == 0) ThrowLastError("MessageBoxW");
}

bool Win32SystemServices::SaverIsSecure() { return ReadSaverIsSecure(); }

void Win32SystemServices::LockSession() { win32::LockSession(); }

bool Win32SystemServices::OnUsersDesktop() { return win32::OnUsersDesktop(); }

}  // namespace velmo::win32
