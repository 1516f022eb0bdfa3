// The dispatching wait.
#include "platform/win32/timing/wait_for_worker.h"

#include "platform/win32/system/error.h"

namespace velmo::win32 {

bool WaitDispatching(HANDLE object, HandlerExceptions& handler_exceptions, const std::function<bool()>& stop) {
  for (;;) {
    if (stop()) return false;
    // MWMO_INPUTAVAILABLE: a message already in the queue ends the wait as well, not only one
    // that arrives after the last look at the queue.
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_FAILED) ThrowLastError("waiting for another thread's work");
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
      handler_exceptions.RethrowPending();
    }
  }
}

}  // namespace velmo::win32
