// The order of the movie players.
#include "platform/win32/movies/movie_route.h"

namespace velmo::win32 {

std::vector<MovieRoute> MovieRoutes(ForcedMovieRoute forced, bool media_engine_present, bool mfplay_present) {
  switch (forced) {
    case ForcedMovieRoute::kMediaEngine:
      if (media_engine_present) return {MovieRoute::kMediaEngine};
      return {};
    case ForcedMovieRoute::kMfPlay:
      if (mfplay_present) return {MovieRoute::kMfPlay};
      return {};
    case ForcedMovieRoute::kNone:
      break;
  }
  std::vector<MovieRoute> routes = {MovieRoute::kDirectShow};
  // The engine where there is one: MFPlay is the older way to the same sources.
  if (media_engine_present) {
    routes.push_back(MovieRoute::kMediaEngine);
  } else if (mfplay_present) {
    routes.push_back(MovieRoute::kMfPlay);
  }
  return routes;
}

}  // namespace velmo::win32
