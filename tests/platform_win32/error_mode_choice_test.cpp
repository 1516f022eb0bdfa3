// The error mode velmo.scr sets at its start: the critical-error box and the file-not-found box
// off (SEM_FAILCRITICALERRORS 0x0001, SEM_NOOPENFILEERRORBOX 0x8000), whatever else was set kept.
#include "platform/win32/system/error_mode_choice.h"

#include <gtest/gtest.h>

namespace velmo::win32 {
namespace {

TEST(ErrorModeChoice, turns_both_boxes_off_and_keeps_every_flag_already_set) {
  struct Case {
    const char* what;
    unsigned current;
    unsigned wanted;
  };
  const Case cases[] = {
      {"the system's default, every box shown", 0x0000, 0x8001},
      {"no Windows Error Reporting box, set by the parent", 0x0002, 0x8003},
      {"no alignment faults, which cannot be cleared", 0x0004, 0x8005},
      {"the critical-error box already off", 0x0001, 0x8001},
      {"the file-not-found box already off", 0x8000, 0x8001},
      {"every flag set", 0x8007, 0x8007},
      {"a flag Windows may add later", 0x10000, 0x18001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorModeWithoutSystemBoxes(c.current), c.wanted) << c.what << ": " << std::hex << c.current;
  }
}

}  // namespace
}  // namespace velmo::win32
