// Which of Windows' movie players try a file of the movie list, and in which order.
#include "platform/win32/movies/movie_route.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmo::win32 {
namespace {

using enum MovieRoute;

TEST(MovieRoute, direct_show_first_then_the_media_engine_else_mfplay) {
  struct Case {
    const char* what;
    ForcedMovieRoute forced;
    bool engine_present;
    bool mfplay_present;
    std::vector<MovieRoute> routes;
  };
  const Case cases[] = {
      {"Windows 8 and later: what DirectShow cannot render goes to the media engine", ForcedMovieRoute::kNone, true,
       true, {kDirectShow, kMediaEngine}},
      {"a media engine without MFPlay: still the engine", ForcedMovieRoute::kNone, true, false,
       {kDirectShow, kMediaEngine}},
      {"Windows 7: no media engine, so MFPlay's player after DirectShow", ForcedMovieRoute::kNone, false, true,
       {kDirectShow, kMfPlay}},
      {"an N edition without its media feature pack: DirectShow alone", ForcedMovieRoute::kNone, false, false,
       {kDirectShow}},
      {"the tests' switch for the engine: the engine alone, for a movie DirectShow would play",
       ForcedMovieRoute::kMediaEngine, true, true, {kMediaEngine}},
      {"the tests' switch for the engine where there is none: nothing opens the file", ForcedMovieRoute::kMediaEngine,
       false, true, {}},
      {"the tests' switch for MFPlay: MFPlay alone, though the engine is there", ForcedMovieRoute::kMfPlay, true, true,
       {kMfPlay}},
      {"the tests' switch for MFPlay on Windows 7: MFPlay alone", ForcedMovieRoute::kMfPlay, false, true, {kMfPlay}},
      {"the tests' switch for MFPlay where there is none: nothing opens the file", ForcedMovieRoute::kMfPlay, true,
       false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MovieRoutes(c.forced, c.engine_present, c.mfplay_present), c.routes) << c.what;
  }
}

}  // namespace
}  // namespace velmo::win32
