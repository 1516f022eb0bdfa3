// The faults a test asks the simulated desktop for: which calls of an operation fail.
#include <gtest/gtest.h>

#include "core/failure.h"
#include "platform/sim/desktop/fault_plan.h"
#include "platform/sim/desktop/sim_desktop.h"

namespace velmo::sim {
namespace {

// "x" for a call that failed, "." for one that went through.
std::string Outcomes(FaultPlan& plan, FaultyOperation operation, const std::vector<long long>& call_times) {
  std::string outcomes;
  for (long long at : call_times) {
    outcomes += plan.Covering(operation, at) != nullptr ? 'x' : '.';
  }
  return outcomes;
}

TEST(FaultPlanTest, fails_the_calls_of_its_operation_from_its_time_on) {
  struct Case {
    const char* name;
    std::vector<InjectedFault> faults;
    const char* outcomes;  // of DrawPicture called at 0, 100, 200, 300 and 400 ms
  };
  const Case cases[] = {
      {"no fault", {}, "....."},
      {"every call", {{FaultyOperation::kDrawPicture, 0, std::nullopt}}, "xxxxx"},
      {"from 200 ms on", {{FaultyOperation::kDrawPicture, 200, std::nullopt}}, "..xxx"},
      {"the first two calls", {{FaultyOperation::kDrawPicture, 0, 2}}, "xx..."},
      {"the first call from 150 ms on", {{FaultyOperation::kDrawPicture, 150, 1}}, "..x.."},
      {"another operation", {{FaultyOperation::kPlaybackState, 0, std::nullopt}}, "....."},
      {"two faults of it", {{FaultyOperation::kDrawPicture, 0, 1}, {FaultyOperation::kDrawPicture, 300, 1}}, "x..x."},
  };
  for (const Case& c : cases) {
    FaultPlan plan(c.faults);
    EXPECT_EQ(Outcomes(plan, FaultyOperation::kDrawPicture, {0, 100, 200, 300, 400}), c.outcomes) << c.name;
  }
}

TEST(FaultPlanTest, the_desktops_failure_names_the_operation_and_comes_after_the_faults_time) {
  SimOptions options;
  options.faults = {{FaultyOperation::kCreateMovieControl, 0, 1, 0}, {FaultyOperation::kMovieFileName, 0, 1, 25}};
  SimDesktop desktop(options);
  try {
    desktop.CheckFault(FaultyOperation::kCreateMovieControl);
    ADD_FAILURE() << "expected a Failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "injected failure of creating the movie control");
  }
  EXPECT_EQ(desktop.Now(), 0);
  EXPECT_THROW(desktop.CheckFault(FaultyOperation::kMovieFileName), Failure);
  EXPECT_EQ(desktop.Now(), 25) << "the refusal took no time";
  EXPECT_NO_THROW(desktop.CheckFault(FaultyOperation::kMovieFileName));
  EXPECT_EQ(desktop.Now(), 25) << "a call that went through took time";
}

}  // namespace
}  // namespace velmo::sim
