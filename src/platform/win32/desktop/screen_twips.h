// The primary screen's size in twips, shared by the system services that report it and the
// picture holder that decodes only the part the engine's centring puts on the screen.
#pragma once

#include "core/system_services.h"

namespace velmo::win32 {

// The primary screen in pixels times 15.
TwipsSize PrimaryScreenTwips();

}  // namespace velmo::win32
