// Assembly of the settings dialog's side of the Windows platform.
#include "platform/win32/dialog/dialog_platform.h"

namespace velmo::win32 {

Win32DialogPlatform::Win32DialogPlatform(HandlerExceptions& handler_exceptions, Tracer& tracer,
                                         HWND requesting_window)
    : window_(handler_exceptions, requesting_window),
      open_file_([this] { return window_.Handle(); }, browsing_),
      traced_window_(window_, tracer),
      traced_registry_(registry_, tracer),
      traced_desktop_(desktop_, tracer),
      services_{traced_window_, browsing_, traced_registry_, traced_desktop_, open_file_} {}

}  // namespace velmo::win32
