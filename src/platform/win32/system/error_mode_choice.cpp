// The error mode the program runs with.
#include "platform/win32/system/error_mode_choice.h"

namespace velmo::win32 {

unsigned ErrorModeWithoutSystemBoxes(unsigned current) { return current | kNoCriticalErrorBox | kNoOpenFileErrorBox; }

}  // namespace velmo::win32
