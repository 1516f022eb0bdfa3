// The system services of Windows: the screen's size, the cursor, the saver-running flag, message
// boxes, and what the failure path asks of the session.
#pragma once

#include <windows.h>

#include "core/system_services.h"
#include "platform/win32/desktop/saver_window.h"
#include "platform/win32/system/handler_exceptions.h"

namespace velmo::win32 {

class Win32SystemServices : public SystemServices {
 public:
  Win32SystemServices(HandlerExceptions& handler_exceptions, const Win32SaverWindow& saver_window)
      : handler_exceptions_(handler_exceptions), saver_window_(saver_window) {}
  // The primary screen in pixels times 15.
  TwipsSize ScreenTwips() override;
  int SetCursorShown(bool show) override { return ShowCursor(show ? TRUE : FALSE); }
  void SetSaverRunning(bool running) override;
  void ShowMessage(const std::string& text, MessageIcon icon) override;
  bool SaverIsSecure() override;
  void LockSession() override;
  bool OnUsersDesktop() override;

 private:
  HandlerExceptions& handler_exceptions_;
  const Win32SaverWindow& saver_window_;
};

}  // namespace velmo::win32
