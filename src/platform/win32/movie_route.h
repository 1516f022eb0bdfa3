// Which of Windows' movie players open a file of the movie list, in order. DirectShow comes first:
// it plays what the saver always played, in the child window the saver knows. Media Foundation
// follows for what DirectShow cannot render (QuickTime, MP4 and H.264 on Windows 10 and 11),
// through its media engine, which Windows 8 brought and N editions lack.
#pragma once

#include <vector>

namespace velmo::win32 {

enum class MovieRoute { kDirectShow, kMediaEngine };

// The routes to try, in order, until one opens the file; none left is a file that cannot be
// opened. Tests force Media Foundation, to try it on movies DirectShow would play.
std::vector<MovieRoute> MovieRoutes(bool media_foundation_forced, bool media_engine_present);

}  // namespace velmo::win32
