// The black covers of the saver run: one over each monitor but the primary, wherever the
// monitors stand around it.
#include <gtest/gtest.h>

#include "platform/win32/desktop/monitor_covers.h"

namespace velmo::win32 {
namespace {

TEST(MonitorCovers, every_monitor_but_the_primary_gets_a_cover_over_its_whole_area) {
  struct Case {
    const char* layout;
    std::vector<MonitorArea> monitors;
    std::vector<ScreenRect> covers;
  };
  const ScreenRect primary{0, 0, 1920, 1080};
  const Case cases[] = {
      {"one monitor", {{primary, true}}, {}},
      {"a second to the right", {{primary, true}, {{1920, 0, 3200, 1024}, false}}, {{1920, 0, 3200, 1024}}},
      {"a second to the left, listed first", {{{-1280, -200, 0, 824}, false}, {primary, true}},
       {{-1280, -200, 0, 824}}},
      {"one above and one below", {{{0, -1440, 2560, 0}, false}, {primary, true}, {{320, 1080, 1600, 1800}, false}},
       {{0, -1440, 2560, 0}, {320, 1080, 1600, 1800}}},
      // Wine under Xinerama without a screen layout puts every monitor at the origin.
      {"a larger second at the origin", {{{0, 0, 800, 600}, true}, {{0, 0, 1024, 768}, false}}, {{0, 0, 1024, 768}}},
      {"the primary listed last of three",
       {{{1920, 0, 3840, 1080}, false}, {{-1920, 0, 0, 1080}, false}, {primary, true}},
       {{1920, 0, 3840, 1080}, {-1920, 0, 0, 1080}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CoverRects(c.monitors), c.covers) << c.layout;
}

}  // namespace
}  // namespace velmo::win32
