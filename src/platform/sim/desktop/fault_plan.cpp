// The faults a run of the simulated desktop was asked to inject.
#include "platform/sim/desktop/fault_plan.h"

namespace velmo::sim {

FaultPlan::FaultPlan(const std::vector<InjectedFault>& faults) {
  for (const InjectedFault& fault : faults) faults_.push_back(PlannedFault{fault});
}

const InjectedFault* FaultPlan::Covering(FaultyOperation operation, long long now_ms) {
  for (PlannedFault& planned : faults_) {
    const InjectedFault& fault = planned.fault;
    if (fault.operation != operation || now_ms < fault.from_ms) continue;
    if (fault.times && planned.failed >= *fault.times) continue;
    ++planned.failed;
    return &fault;
  }
  return nullptr;
}

std::string InjectedFailureReason(FaultyOperation operation) {
  return "injected failure of " + OperationName(operation);
}

std::string OperationName(FaultyOperation operation) {
  switch (operation) {
    case FaultyOperation::kCreateSaverWindow: return "creating the saver window";
    case FaultyOperation::kCreateMovieControl: return "creating the movie control";
    case FaultyOperation::kDrawPicture: return "DrawPicture";
    case FaultyOperation::kPlaybackState: return "reading the playback state";
    case FaultyOperation::kReadPictureCutShort: return "ReadPicture of a file cut short";
    case FaultyOperation::kMovieFileName: return "opening a movie";
  }
  return "an unknown operation";
}

}  // namespace velmo::sim
