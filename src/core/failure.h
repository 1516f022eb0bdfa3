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

// Thrown by a platform operation that had to wait for work of its own (a picture decoded on
// another thread) and saw input ask the saver to end meanwhile: the operation has no result, and
// the run ends as at the next poll of QuitFlag.
struct QuitWhileWaiting {};

// Unwinds straight to main without running any unload handler (the paint handler's failure limit).
struct EndProgramNow {
  int exit_code = 0;
};

}  // namespace velmo
