// Size words are compared without regard to letter case; anything unknown plays at the movie's
// own size.
#include "saver/movie_size.h"

#include "core/text.h"

namespace velmo {

void ApplyMovieSize(const std::string& movie_size, MovieControl& movie) {
  if (EqualsIgnoringCase(movie_size, "Full")) {
    movie.SetFullScreen();
  } else if (EqualsIgnoringCase(movie_size, "Double")) {
    movie.SetWindowSize(1);
  } else if (EqualsIgnoringCase(movie_size, "1/16")) {
    movie.SetWindowSize(2);
  } else if (EqualsIgnoringCase(movie_size, "1/4")) {
    movie.SetWindowSize(3);
  } else if (EqualsIgnoringCase(movie_size, "Half")) {
    movie.SetWindowSize(4);
  } else {
    movie.SetWindowSize(0);
  }
}

}  // namespace velmo
