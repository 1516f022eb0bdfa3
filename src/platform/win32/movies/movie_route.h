// Which of Windows' movie players open a file of the movie list, in order. DirectShow comes first:
// it plays what the saver always played, in the child window the saver knows. Media Foundation
// follows for what DirectShow cannot render (QuickTime, MP4 and H.264): through its media engine,
// which Windows 8 brought and N editions lack, else through MFPlay's player, which is what
// Windows 7 has.
#pragma once

#include <vector>

namespace velmo::win32 {

enum class MovieRoute { kDirectShow, kMediaEngine, kMfPlay };

// What the tests' switch sends every movie to, for movies DirectShow would play.
enum class ForcedMovieRoute { kNone, kMediaEngine, kMfPlay };

// The routes to try, in order, until one opens the file; none left is a file that cannot be
// opened.
std::vector<MovieRoute> MovieRoutes(ForcedMovieRoute forced, bool media_engine_present, bool mfplay_present);

}  // namespace velmo::win32
