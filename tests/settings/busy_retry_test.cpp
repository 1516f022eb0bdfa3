// Trying again while a file is busy: how many attempts, the pauses between them, and when it
// gives up.
#include "settings/busy_retry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmo {
namespace {

struct RetryRun {
  bool result = false;
  int attempts = 0;
  std::vector<int> pauses;
};

// Plays the outcomes in order; an attempt after the last one would be a fault of the retry.
RetryRun Play(const BusyRetry& retry, const std::vector<AttemptOutcome>& outcomes) {
  RetryRun run;
  run.result = RetryWhileBusy(
      retry,
      [&] {
        const std::size_t index = static_cast<std::size_t>(run.attempts++);
        if (index >= outcomes.size()) {
          ADD_FAILURE() << "attempt " << index + 1 << " was made after the last outcome";
          return AttemptOutcome::kFailed;
        }
        return outcomes[index];
      },
      [&](int milliseconds) { run.pauses.push_back(milliseconds); });
  return run;
}

constexpr AttemptOutcome kDone = AttemptOutcome::kDone;
constexpr AttemptOutcome kBusy = AttemptOutcome::kBusy;
constexpr AttemptOutcome kFailed = AttemptOutcome::kFailed;

TEST(BusyRetry, tries_again_after_a_pause_only_while_the_file_is_busy) {
  struct Case {
    const char* what;
    std::vector<AttemptOutcome> outcomes;
    bool result;
    int attempts;
    std::vector<int> pauses;
  };
  const BusyRetry four_tries{4, 30};
  const Case cases[] = {
      {"done at once", {kDone}, true, 1, {}},
      {"failed at once", {kFailed}, false, 1, {}},
      {"busy, then done", {kBusy, kDone}, true, 2, {30}},
      {"busy three times, done at the last attempt", {kBusy, kBusy, kBusy, kDone}, true, 4, {30, 30, 30}},
      {"busy at every attempt", {kBusy, kBusy, kBusy, kBusy}, false, 4, {30, 30, 30}},
      {"busy, then failed for good", {kBusy, kFailed}, false, 2, {30}},
  };
  for (const Case& c : cases) {
    const RetryRun run = Play(four_tries, c.outcomes);
    EXPECT_EQ(run.result, c.result) << c.what;
    EXPECT_EQ(run.attempts, c.attempts) << c.what;
    EXPECT_EQ(run.pauses, c.pauses) << c.what;
  }
}

TEST(BusyRetry, the_default_outlasts_a_file_held_for_a_tenth_of_a_second) {
  // Held for 100 ms from the first attempt: free again after two pauses of about 50 ms, so the
  // third or fourth attempt must still come.
  const RetryRun run = Play(BusyRetry{}, {kBusy, kBusy, kBusy, kDone});
  EXPECT_TRUE(run.result);
  ASSERT_EQ(run.pauses.size(), 3u);
  for (const int pause : run.pauses) {
    EXPECT_GE(pause, 40) << "pauses about 50 ms apart";
    EXPECT_LE(pause, 60) << "pauses about 50 ms apart";
  }
}

}  // namespace
}  // namespace velmo
