// The guards of a failure path's message.
#include "program/failure_message.h"

#include "core/failure.h"

namespace velmo {

void PrepareFailureMessage(RuntimeState& state, SystemServices& system) {
  if (!system.OnUsersDesktop()) throw EndProgramNow{};
  if (!state.saver_run || state.session_locked_for_failure) return;
  state.session_locked_for_failure = true;
  if (system.SaverIsSecure()) system.LockSession();
}

}  // namespace velmo
