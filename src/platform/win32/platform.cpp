// Assembly of the Windows platform.
#include "platform/win32/platform.h"

namespace velmo::win32 {

// Members are built in the order the header declares them, so each reference passed on here names
// a part that already exists. The back buffer takes the primary screen's size and passes it to the
// movie control. Callers of services_ reach environment_ directly and the other parts through
// their traced wrappers.
Win32Platform::Win32Platform(TraceSink& trace)
    : events_(handler_exceptions_),
      back_buffer_(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
      saver_window_(handler_exceptions_, back_buffer_),
      display_(saver_window_, back_buffer_, handler_exceptions_),
      system_(handler_exceptions_, saver_window_),
      movie_(saver_window_, handler_exceptions_, back_buffer_.Width(), back_buffer_.Height()),
      tracer_(events_, trace),
      traced_system_(system_, tracer_),
      traced_events_(events_, tracer_),
      traced_settings_(settings_, tracer_),
      traced_saver_window_(saver_window_, tracer_),
      traced_display_(display_, tracer_),
      traced_movie_(movie_, tracer_),
      services_{environment_,         traced_system_,   traced_events_, traced_settings_,
                traced_saver_window_, traced_display_, traced_movie_} {
  // events_ is constructed before saver_window_, so it can only be given the window here, once
  // both exist.
  events_.ShowDrawingFirst(saver_window_);
}

}  // namespace velmo::win32
