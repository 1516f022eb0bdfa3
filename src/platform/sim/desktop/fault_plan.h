// Platform operations that a test can make fail, to reach the error paths that no file or
// setting leads to: a picture that cannot be drawn, a movie control that cannot report its
// state, a saver window or movie control that cannot be created, and a picture file that
// another program cuts short while it is read.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmo::sim {

enum class FaultyOperation {
  kCreateSaverWindow,
  kCreateMovieControl,
  kDrawPicture,
  kPlaybackState,
  // Reading a picture: its file is cut to half its length once its header has been read.
  kReadPictureCutShort,
};

// The calls of one operation that fail: those from a virtual time on, every one of them or
// only the first few.
struct InjectedFault {
  FaultyOperation operation = FaultyOperation::kDrawPicture;
  long long from_ms = 0;
  std::optional<int> times;
};

class FaultPlan {
 public:
  explicit FaultPlan(const std::vector<InjectedFault>& faults);
  // A Failure naming the operation when a fault of the plan covers this call at that time.
  void Check(FaultyOperation operation, long long now_ms);
  // Whether a fault of the plan covers this call at that time; counted as a failed call.
  bool Covers(FaultyOperation operation, long long now_ms);

 private:
  struct PlannedFault {
    InjectedFault fault;
    int failed = 0;
  };

  std::vector<PlannedFault> faults_;
};

// The operation's name as a failure reason gives it.
std::string OperationName(FaultyOperation operation);

}  // namespace velmo::sim
