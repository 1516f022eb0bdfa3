// Which of Windows' movie players try a file of the movie list, and in which order.
#include "platform/win32/movie_route.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmo::win32 {
namespace {

using enum MovieRoute;

TEST(MovieRoute, direct_show_first_then_the_media_engine_where_windows_has_one) {
  struct Case {
    const char* what;
    bool forced;
    bool engine_present;
    std::vector<MovieRoute> routes;
  };
  const Case cases[] = {
      {"Windows 8 and later: what DirectShow cannot render goes to the media engine", false, true,
       {kDirectShow, kMediaEngine}},
      {"Windows 7, or an N edition without its media feature pack: DirectShow alone", false, false, {kDirectShow}},
      {"the tests' switch: the media engine alone, for a movie DirectShow would play", true, true, {kMediaEngine}},
      {"the tests' switch where there is no media engine: nothing opens the file", true, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MovieRoutes(c.forced, c.engine_present), c.routes) << c.what;
  }
}

}  // namespace
}  // namespace velmo::win32
