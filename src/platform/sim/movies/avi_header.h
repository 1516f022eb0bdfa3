// What an AVI file's main header says about the movie: its picture size, frame count and length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmo::sim {

struct AviInfo {
  int width = 0;
  int height = 0;
  long long duration_ms = 0;  // frames times frame time, rounded to whole milliseconds
  int frame_count = 0;
};

// Reads the main header ('avih' in the LIST 'hdrl' of a RIFF 'AVI ' file) from the whole file.
// Throws a Failure for anything else: another format, a chunk that runs past the end of its
// parent or of the file, no main header, a side of 0 or above 32768 pixels, no frames, or a
// frame time of 0.
AviInfo ReadAviHeader(std::string_view file_bytes);

// The same from the file's first bytes only: chunk sizes are checked against the whole file's
// size, and a header that does not lie within the bytes given is a Failure.
AviInfo ReadAviHeaderFromStart(std::string_view first_bytes, std::uint64_t file_size);

// Reads the first 64 KiB of the host file and its header from them. A file that cannot be
// opened or read is a Failure naming the path.
AviInfo ReadAviHeaderFile(const std::string& host_path);

}  // namespace velmo::sim
