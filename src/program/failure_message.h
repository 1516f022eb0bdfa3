// What every failure path does right before its message box: the box and the settings dialog
// after it keep the program running, and Windows locks a secured session only when the saver's
// process ends.
#pragma once

#include "core/runtime_state.h"
#include "core/system_services.h"

namespace velmo {

// On a desktop other than the user's own (the logon screen's), ends the program at once with
// EndProgramNow: no box and no dialog. In a saver run whose session the system secures, locks
// the session before the run's first failure message, so the message and the dialog wait
// behind the sign-in; later messages find it locked already.
void PrepareFailureMessage(RuntimeState& state, SystemServices& system);

}  // namespace velmo
