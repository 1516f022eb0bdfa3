// The settings dialog's side of the Windows platform put together: the dialog window, browsing,
// registry, wallpaper and open-file dialog, with the trace layer over them, as the simulated
// platform assembles its own.
#pragma once

#include "dialog/dialog_platform.h"
#include "platform/win32/desktop/wallpaper.h"
#include "platform/win32/dialog/dialog_window.h"
#include "platform/win32/files/folder_browsing.h"
#include "platform/win32/system/handler_exceptions.h"
#include "trace/traced_dialog.h"
#include "trace/tracer.h"

namespace velmo::win32 {

class Win32DialogPlatform {
 public:
  // handler_exceptions: the one the program's event dispatch throws again after each message;
  // requesting_window: the window that asked for the settings, or null.
  Win32DialogPlatform(HandlerExceptions& handler_exceptions, Tracer& tracer, HWND requesting_window);
  Win32DialogPlatform(const Win32DialogPlatform&) = delete;
  Win32DialogPlatform& operator=(const Win32DialogPlatform&) = delete;

  DialogPlatform& Services() { return services_; }
  // Null while the settings dialog is not open.
  HWND DialogWindow() const { return window_.Handle(); }

 private:
  Win32DialogWindow window_;
  Win32Browsing browsing_;
  Win32Registry registry_;
  Win32Desktop desktop_;
  Win32OpenFileDialog open_file_;
  TracedDialogWindowPort traced_window_;
  TracedRegistryPort traced_registry_;
  TracedDesktopPort traced_desktop_;
  DialogPlatform services_;
};

}  // namespace velmo::win32
