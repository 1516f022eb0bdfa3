// The RIFF chunk walk down to an AVI file's main header, every read checked against the bytes
// at hand and every chunk against its parent.
#include "platform/sim/movies/avi_header.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "core/failure.h"

namespace velmo::sim {
namespace {

constexpr std::uint64_t kChunkHeaderSize = 8;
constexpr std::uint64_t kRiffHeaderSize = 12;  // 'RIFF', size, form type
constexpr std::uint64_t kLargestSide = 32768;
constexpr std::uint64_t kBytesReadFromFile = 64 * 1024;

// Offsets of the main header's fields that tell the movie's length and size.
constexpr std::uint64_t kMicrosecondsPerFrameField = 0;
constexpr std::uint64_t kTotalFramesField = 16;
constexpr std::uint64_t kWidthField = 32;
constexpr std::uint64_t kHeightField = 36;
constexpr std::uint64_t kMainHeaderFieldsSize = 40;

// Little-endian reads from the first bytes of a file whose whole size is known.
class AviBytes {
 public:
  AviBytes(std::string_view first_bytes, std::uint64_t file_size)
      : bytes_(first_bytes), file_size_(file_size) {
    if (bytes_.size() > file_size_) {
      throw Failure("AVI header: " + std::to_string(bytes_.size()) +
                    " bytes given for a file of " + std::to_string(file_size_));
    }
  }

  std::uint64_t FileSize() const { return file_size_; }

  std::string_view FourCc(std::uint64_t at) const {
    Require(at, 4);
    return bytes_.substr(static_cast<std::size_t>(at), 4);
  }

  std::uint32_t U32(std::uint64_t at) const {
    Require(at, 4);
    std::uint32_t value = 0;
    for (std::uint64_t i = 4; i-- > 0;) {
      value = value << 8 | static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(at + i)]);
    }
    return value;
  }

 private:
  void Require(std::uint64_t at, std::uint64_t count) const {
    if (at > file_size_ || file_size_ - at < count) throw Failure("AVI file is truncated");
    if (at > bytes_.size() || bytes_.size() - at < count) {
      throw Failure("AVI header does not lie within the file's first " +
                    std::to_string(bytes_.size()) + " bytes");
    }
  }

  std::string_view bytes_;
  std::uint64_t file_size_;
};

struct Chunk {
  std::string id;
  std::uint64_t body = 0;  // where the chunk's data starts
  std::uint64_t size = 0;  // of the data, without the pad byte that follows an odd size

  std::uint64_t End() const { return body + size; }
  std::uint64_t Next() const { return End() + (size & 1); }
};

// The chunk whose header starts at `at`, which must lie wholly before `end`, the end of the
// parent that `parent` names.
Chunk ReadChunk(const AviBytes& bytes, std::uint64_t at, std::uint64_t end,
                const std::string& parent) {
  if (end - at < kChunkHeaderSize) {
    throw Failure("AVI chunk header at byte " + std::to_string(at) + " runs past the end of " +
                  parent);
  }
  Chunk chunk{std::string(bytes.FourCc(at)), at + kChunkHeaderSize, bytes.U32(at + 4)};
  if (chunk.size > end - chunk.body) {
    throw Failure("AVI chunk '" + chunk.id + "' at byte " + std::to_string(at) + " of " +
                  std::to_string(chunk.size) + " bytes runs past the end of " + parent);
  }
  return chunk;
}

bool IsList(const AviBytes& bytes, const Chunk& chunk, std::string_view list_type) {
  return chunk.id == "LIST" && chunk.size >= 4 && bytes.FourCc(chunk.body) == list_type;
}

// The first chunk among the siblings from `from` to `end` that `wanted` accepts.
template <typename Wanted>
std::optional<Chunk> FindChunk(const AviBytes& bytes, std::uint64_t from, std::uint64_t end,
                               const std::string& parent, Wanted wanted) {
  for (std::uint64_t at = from; at < end;) {
    Chunk chunk = ReadChunk(bytes, at, end, parent);
    if (wanted(chunk)) return chunk;
    at = chunk.Next();
  }
  return std::nullopt;
}

Chunk FindMainHeader(const AviBytes& bytes) {
  if (bytes.FileSize() < kRiffHeaderSize || bytes.FourCc(0) != "RIFF" ||
      bytes.FourCc(8) != "AVI ") {
    throw Failure("not an AVI file");
  }
  const Chunk riff = ReadChunk(bytes, 0, bytes.FileSize(), "the file");
  const std::optional<Chunk> header_list =
      FindChunk(bytes, kRiffHeaderSize, riff.End(), "the RIFF chunk",
                [&](const Chunk& chunk) { return IsList(bytes, chunk, "hdrl"); });
  if (!header_list) throw Failure("AVI file has no header list");
  const std::optional<Chunk> main_header =
      FindChunk(bytes, header_list->body + 4, header_list->End(), "the header list",
                [](const Chunk& chunk) { return chunk.id == "avih"; });
  if (!main_header) throw Failure("AVI file has no main header");
  if (main_header->size < kMainHeaderFieldsSize) {
    throw Failure("AVI main header of " + std::to_string(main_header->size) +
                  " bytes is too short");
  }
  return *main_header;
}

// Frames times microseconds in milliseconds, a half going to the even neighbour.
long long DurationMs(std::uint64_t frames, std::uint64_t microseconds_per_frame) {
  const std::uint64_t microseconds = frames * microseconds_per_frame;  // below 2^64
  std::uint64_t whole = microseconds / 1000;
  const std::uint64_t rest = microseconds % 1000;
  if (rest > 500 || (rest == 500 && whole % 2 == 1)) ++whole;
  return static_cast<long long>(whole);
}

}  // namespace

AviInfo ReadAviHeader(std::string_view file_bytes) {
  return ReadAviHeaderFromStart(file_bytes, file_bytes.size());
}

AviInfo ReadAviHeaderFromStart(std::string_view first_bytes, std::uint64_t file_size) {
  const AviBytes bytes(first_bytes, file_size);
  const std::uint64_t fields = FindMainHeader(bytes).body;
  const std::uint64_t width = bytes.U32(fields + kWidthField);
  const std::uint64_t height = bytes.U32(fields + kHeightField);
  const std::uint64_t frames = bytes.U32(fields + kTotalFramesField);
  const std::uint64_t frame_time = bytes.U32(fields + kMicrosecondsPerFrameField);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
    throw Failure("AVI picture of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels is not supported");
  }
  if (frames == 0) throw Failure("AVI movie has no frames");
  if (frames > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    throw Failure("AVI movie of " + std::to_string(frames) + " frames is not supported");
  }
  if (frame_time == 0) throw Failure("AVI movie has a frame time of 0");
  return AviInfo{static_cast<int>(width), static_cast<int>(height),
                 DurationMs(frames, frame_time), static_cast<int>(frames)};
}

AviInfo ReadAviHeaderFile(const std::string& host_path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(host_path, error)) {
    throw Failure(host_path + " is no file" + (error ? ": " + error.message() : ""));
  }
  const std::uint64_t file_size = std::filesystem::file_size(host_path, error);
  if (error) throw Failure("cannot read the size of " + host_path + ": " + error.message());
  std::ifstream file(host_path, std::ios::binary);
  if (!file) throw Failure("cannot open " + host_path);
  std::string first_bytes(static_cast<std::size_t>(std::min(file_size, kBytesReadFromFile)), '\0');
  file.read(first_bytes.data(), static_cast<std::streamsize>(first_bytes.size()));
  if (file.gcount() != static_cast<std::streamsize>(first_bytes.size())) {
    throw Failure("cannot read " + host_path);
  }
  return ReadAviHeaderFromStart(first_bytes, file_size);
}

}  // namespace velmo::sim
