// Trying a file operation again while another program holds the file for a moment: a virus
// scanner, the search indexer or a sync client opens a new file just after it is written.
#pragma once

namespace velmo {

enum class AttemptOutcome {
  kDone,
  kBusy,    // someone else holds the file; worth another try after a pause
  kFailed,  // no pause will help
};

struct BusyRetry {
  int attempts = 6;
  int pause_milliseconds = 50;
};

// Attempts until one is done or fails for good, or the attempts are used up; pauses between two
// attempts when the first found the file busy. True when an attempt was done.
template <typename Attempt, typename Pause>
bool RetryWhileBusy(const BusyRetry& retry, Attempt attempt, Pause pause) {
  for (int made = 1;; ++made) {
    const AttemptOutcome outcome = attempt();
    if (outcome != AttemptOutcome::kBusy) return outcome == AttemptOutcome::kDone;
    if (made >= retry.attempts) return false;
    pause(retry.pause_milliseconds);
  }
}

}  // namespace velmo
