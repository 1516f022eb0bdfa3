// Waiting on the window's thread for work done elsewhere (a movie opening, a picture decoding)
// without freezing it: the window's messages are dispatched meanwhile, so input reaches the core's
// handlers.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/win32/system/handler_exceptions.h"

namespace velmo::win32 {

// Dispatches messages until the object is signalled (true) or, checked after each dispatch and
// before the first wait, stop holds (false). A handler's exception ends the wait and goes on to
// the caller.
bool WaitDispatching(HANDLE object, HandlerExceptions& handler_exceptions, const std::function<bool()>& stop);

}  // namespace velmo::win32
