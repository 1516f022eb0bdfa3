// Platform operations that a test can make fail, to reach the error paths that no file or
// setting leads to: a picture that cannot be drawn, a movie control that cannot report its
// state or that refuses a file only after a while, a saver window or movie control that cannot
// be created, and a picture file that another program cuts short while it is read.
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
  kMovieFileName,
};

// The calls of one operation that fail: those from a virtual time on, every one of them or
// only the first few; each failing call takes lasts_ms of virtual time before it fails, as a
// slow refusal does.
struct InjectedFault {
  FaultyOperation operation = FaultyOperation::kDrawPicture;
  long long from_ms = 0;
  std::optional<int> times;
  long long lasts_ms = 0;
};

class FaultPlan {
 public:
  explicit FaultPlan(const std::vector<InjectedFault>& faults);
  // The fault that covers this call at that time, counted as one of its failures; null when none.
  const InjectedFault* Covering(FaultyOperation operation, long long now_ms);

 private:
  struct PlannedFault {
    InjectedFault fault;
    int failed = 0;
  };

  std::vector<PlannedFault> faults_;
};

// The operation's name as a failure reason gives it.
std::string OperationName(FaultyOperation operation);
// The reason of the Failure an injected fault of that operation raises.
std::string InjectedFailureReason(FaultyOperation operation);

}  // namespace velmo::sim
