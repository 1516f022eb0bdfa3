// The order of the movie players.
#include "platform/win32/movie_route.h"

namespace velmo::win32 {

std::vector<MovieRoute> MovieRoutes(bool media_foundation_forced, bool media_engine_present) {
  std::vector<MovieRoute> routes;
  if (!media_foundation_forced) routes.push_back(MovieRoute::kDirectShow);
  if (media_engine_present) routes.push_back(MovieRoute::kMediaEngine);
  return routes;
}

}  // namespace velmo::win32
