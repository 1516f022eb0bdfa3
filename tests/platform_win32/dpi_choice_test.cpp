// A window's DPI on every Windows: its own where Windows 10 tells it, its monitor's on Windows
// 8.1, the system's on Windows 7; each source asked only when the ones before had no figure.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/desktop/dpi_choice.h"

namespace velmo::win32 {
namespace {

TEST(DpiChoice, the_windows_figure_then_the_monitors_then_the_systems) {
  struct Case {
    const char* system;
    unsigned window;
    unsigned monitor;
    unsigned system_dpi;
    unsigned expected;
    std::string asked;  // the sources asked, in order: w(indow), m(onitor), s(ystem)
  };
  const Case cases[] = {
      {"Windows 10 1607 on a 144 dpi monitor", 144, 120, 96, 144, "w"},
      {"Windows 8.1 on a 120 dpi monitor", 0, 120, 96, 120, "wm"},
      {"Windows 7", 0, 0, 96, 96, "wms"},
      {"Windows 7 at 125 %", 0, 0, 120, 120, "wms"},
      {"Windows 10 whose window figure is the system's", 96, 144, 96, 96, "w"},
  };
  for (const Case& c : cases) {
    std::string asked;
    const unsigned dpi = FirstKnownDpi([&] { asked += 'w'; return c.window; },
                                       [&] { asked += 'm'; return c.monitor; },
                                       [&] { asked += 's'; return c.system_dpi; });
    EXPECT_EQ(dpi, c.expected) << c.system;
    EXPECT_EQ(asked, c.asked) << c.system;
  }
}

}  // namespace
}  // namespace velmo::win32
