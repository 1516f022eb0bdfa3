// The movie display size: the settings' size word turned into the movie control's size mode.
#pragma once

#include <string>

#include "program/movie_control.h"

namespace velmo {

void ApplyMovieSize(const std::string& movie_size, MovieControl& movie);

}  // namespace velmo
