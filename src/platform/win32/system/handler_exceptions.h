// C++ exceptions must not unwind through the system's code between a window procedure and
// DispatchMessageW: a handler's exception is caught in the procedure, kept here, and thrown again
// once the dispatch has returned.
#pragma once

#include <windows.h>

#include <exception>
#include <utility>

namespace velmo::win32 {

class HandlerExceptions {
 public:
  // Runs a handler; an exception it throws is kept (the first one, if several come before the
  // next rethrow: the later ones happened while the program was already ending).
  template <typename Handler>
  void Run(Handler&& handler) noexcept {
    try {
      std::forward<Handler>(handler)();
    } catch (...) {
      if (!pending_) pending_ = std::current_exception();
    }
  }
  // Runs a window procedure's whole handling of one message. Whatever escapes it, even an
  // exception from outside the core's handlers (an allocation, a layout), is kept like a
  // handler's, and the message is answered with what the system takes for "not handled".
  template <typename Handling>
  LRESULT Guard(LRESULT answer_on_exception, Handling&& handling) noexcept {
    LRESULT answer = answer_on_exception;
    Run([&] { answer = std::forward<Handling>(handling)(); });
    return answer;
  }
  // Throws the kept exception, if any, on the program's side of the dispatch.
  void RethrowPending() {
    if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
  }

 private:
  std::exception_ptr pending_;
};

}  // namespace velmo::win32
