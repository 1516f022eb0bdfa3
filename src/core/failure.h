// The one exception type by which a platform operation or a reader reports a failed step,
// and the distinct signal that ends the whole program at once.
#pragma once

#include <stdexcept>
#include <string>

namespace velmo {

// A failed step: a platform call that did not succeed, or a setting that is no number of its
// field. The slideshow engine's step runner and start-up's final error path are the only catchers.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& reason) : std::runtime_error(reason) {}
};

// Input asked the saver to end during a wait or a dispatch of the turn: thrown by the saver's step
// runner after it, and by a platform operation that had to wait for work of its own (a picture
// decoded on another thread). The rest of the turn is dropped and the slideshow loop ends the run
// as at any quit.
struct QuitWhileWaiting {};

// Unwinds straight to main without running any unload handler (the paint handler's failure limit).
struct EndProgramNow {
  int exit_code = 0;
};

}  // namespace velmo
