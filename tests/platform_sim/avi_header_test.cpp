// The AVI writer's files and what the header reader makes of them and of damaged or foreign ones.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "platform/sim/demo/avi_writer.h"
#include "platform/sim/demo/demo_movie.h"
#include "platform/sim/movies/avi_header.h"
#include "platform_sim/movie_test_files.h"

namespace velmo::sim {
namespace {

using movie_test::NumberedFrames;

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  }
  return value;
}

std::uint16_t U16At(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(U32At(bytes.substr(at, 2) + std::string(2, '\0'), 0));
}

std::string WithU32(std::string bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>(value >> (8 * i));
  return bytes;
}

std::string LittleEndian(std::uint32_t value) { return WithU32(std::string(4, '\0'), 0, value); }

// Where the fields of the main header start; the header comes before any frame.
std::size_t MainHeaderFields(const std::string& avi) { return avi.find("avih") + 8; }

// A chunk of the RIFF's own list: its id, where its header starts and its size.
struct TopChunk {
  std::string id;
  std::size_t at = 0;
  std::uint32_t size = 0;
};

// The chunks of the RIFF chunk in order; a walk that does not end exactly at the file's end
// fails the test.
std::vector<TopChunk> TopLevelChunks(const std::string& avi) {
  std::vector<TopChunk> chunks;
  std::size_t at = 12;
  while (at + 8 <= avi.size()) {
    TopChunk chunk{avi.substr(at, 4), at, U32At(avi, at + 4)};
    if (chunk.id == "LIST") chunk.id += " " + avi.substr(at + 8, 4);
    chunks.push_back(chunk);
    at += 8 + chunk.size + (chunk.size & 1);
  }
  EXPECT_EQ(at, avi.size()) << "expected the chunks to end at the file's end";
  return chunks;
}

const TopChunk& FindTop(const std::vector<TopChunk>& chunks, const std::string& id) {
  for (const TopChunk& chunk : chunks) {
    if (chunk.id == id) return chunk;
  }
  throw std::runtime_error("no top-level chunk " + id);
}

// The bytes of frame `index` as the index points to them.
std::string FrameData(const std::string& avi, int index) {
  const std::vector<TopChunk> chunks = TopLevelChunks(avi);
  const std::size_t movi_type = FindTop(chunks, "LIST movi").at + 8;
  const std::size_t entry = FindTop(chunks, "idx1").at + 8 + 16 * static_cast<std::size_t>(index);
  EXPECT_EQ(avi.substr(entry, 4), "00db");
  EXPECT_EQ(U32At(avi, entry + 4), 0x10u) << "expected a key frame";
  const std::size_t chunk = movi_type + U32At(avi, entry + 8);
  const std::uint32_t length = U32At(avi, entry + 12);
  EXPECT_EQ(avi.substr(chunk, 4), "00db") << "expected the index to point at a frame chunk";
  EXPECT_EQ(U32At(avi, chunk + 4), length);
  return avi.substr(chunk + 8, length);
}

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Colour&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Colour& colour) {
  return out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

// Pixel (x, y), y counted from the top, of a 24-bit bottom-up frame.
Colour StoredPixel(const std::string& data, int width, int height, int x, int y) {
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t at = (static_cast<std::size_t>(height) - 1 - y) * stride + 3 * x;
  return {static_cast<std::uint8_t>(data.at(at + 2)), static_cast<std::uint8_t>(data.at(at + 1)),
          static_cast<std::uint8_t>(data.at(at))};
}

Colour ImagePixel(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.pixels.at(at), image.pixels.at(at + 1), image.pixels.at(at + 2)};
}

struct WrittenMovie {
  int width;
  int height;
  int frames;
  int frames_per_second;
  long long duration_ms;
};

TEST(AviHeader, WrittenMovieReadsBackWithItsSizeFramesAndDuration) {
  const WrittenMovie cases[] = {
      {160, 120, 30, 10, 3000},
      {3, 2, 1, 25, 40},
      {1, 1, 7, 3, 2333},  // 333333 microseconds a frame
      {5, 7, 4, 30, 133},  // 33333 microseconds a frame
  };
  for (const WrittenMovie& movie : cases) {
    const AviInfo info = ReadAviHeader(EncodeUncompressedAvi(
        NumberedFrames(movie.frames, movie.width, movie.height), movie.frames_per_second));
    EXPECT_EQ(info.width, movie.width) << movie.width << " x " << movie.height;
    EXPECT_EQ(info.height, movie.height) << movie.width << " x " << movie.height;
    EXPECT_EQ(info.frame_count, movie.frames) << movie.width << " x " << movie.height;
    EXPECT_EQ(info.duration_ms, movie.duration_ms)
        << movie.frames << " frames at " << movie.frames_per_second << " a second";
  }
}

TEST(AviWriter, DescribesOneUncompressedVideoStream) {
  const std::string avi = EncodeUncompressedAvi(NumberedFrames(2, 5, 3), 10);
  EXPECT_EQ(avi.substr(0, 4), "RIFF");
  EXPECT_EQ(U32At(avi, 4), avi.size() - 8) << "expected the RIFF size to cover the whole file";
  EXPECT_EQ(avi.substr(8, 4), "AVI ");
  std::vector<std::string> ids;
  for (const TopChunk& chunk : TopLevelChunks(avi)) ids.push_back(chunk.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"LIST hdrl", "LIST movi", "idx1"}));

  const std::size_t stream_header = avi.find("strh") + 8;
  EXPECT_EQ(avi.substr(stream_header, 8), "vidsDIB ");
  EXPECT_EQ(U32At(avi, stream_header + 20), 1u) << "scale";
  EXPECT_EQ(U32At(avi, stream_header + 24), 10u) << "rate";
  EXPECT_EQ(U32At(avi, stream_header + 32), 2u) << "length in frames";

  const std::size_t format = avi.find("strf") + 8;
  EXPECT_EQ(U32At(avi, format - 4), 40u) << "expected a BITMAPINFOHEADER";
  EXPECT_EQ(U32At(avi, format), 40u);
  EXPECT_EQ(U32At(avi, format + 4), 5u) << "width";
  EXPECT_EQ(U32At(avi, format + 8), 3u) << "height, positive for bottom-up rows";
  EXPECT_EQ(U16At(avi, format + 12), 1u) << "planes";
  EXPECT_EQ(U16At(avi, format + 14), 24u) << "bits a pixel";
  EXPECT_EQ(U32At(avi, format + 16), 0u) << "expected BI_RGB";
  EXPECT_EQ(U32At(avi, format + 20), 16u * 3) << "image size: rows of 15 bytes padded to 16";

  const std::size_t main_header = MainHeaderFields(avi);
  EXPECT_EQ(U32At(avi, main_header + 12) & 0x10, 0x10u) << "expected AVIF_HASINDEX";
  EXPECT_EQ(U32At(avi, main_header + 24), 1u) << "streams";
}

TEST(AviWriter, StoresEachFrameBottomUpInBlueGreenRedWithPaddedRows) {
  const int width = 5;
  const int height = 3;
  const std::vector<RgbImage> frames = NumberedFrames(2, width, height);
  const std::string avi = EncodeUncompressedAvi(frames, 10);
  for (int index = 0; index < 2; ++index) {
    const std::string data = FrameData(avi, index);
    ASSERT_EQ(data.size(), 16u * height) << "frame " << index;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(StoredPixel(data, width, height, x, y), ImagePixel(frames[index], x, y))
            << "frame " << index << " pixel (" << x << ", " << y << ")";
      }
      EXPECT_EQ(data.at((height - 1 - y) * 16 + 15), '\0') << "padding of row " << y;
    }
  }
}

TEST(AviWriter, RefusesFramesItCannotStore) {
  std::vector<RgbImage> mixed = NumberedFrames(2, 4, 4);
  mixed.push_back(NumberedFrames(1, 4, 5).front());
  std::vector<RgbImage> short_buffer = NumberedFrames(1, 4, 4);
  short_buffer.front().pixels.pop_back();
  struct Case {
    const char* name;
    std::vector<RgbImage> frames;
    int frames_per_second;
  };
  const Case cases[] = {
      {"no frames", {}, 10},
      {"frames of different sizes", mixed, 10},
      {"a frame whose pixels do not fill it", short_buffer, 10},
      {"0 frames a second", NumberedFrames(1, 2, 2), 0},
      {"1001 frames a second", NumberedFrames(1, 2, 2), 1001},
      {"a side above 32767", NumberedFrames(1, 32768, 1), 10},
  };
  for (const Case& refused : cases) {
    EXPECT_THROW(EncodeUncompressedAvi(refused.frames, refused.frames_per_second), Failure)
        << refused.name;
  }
}

TEST(AviHeader, RefusesWhatIsNoWholeAviWithAUsableMainHeader) {
  const std::string avi = EncodeUncompressedAvi(NumberedFrames(3, 4, 3), 10);
  const std::size_t fields = MainHeaderFields(avi);
  const std::size_t header_list_size = avi.find("hdrl") - 4;
  std::string riff_wave = avi;
  riff_wave.replace(8, 4, "WAVE");
  std::string no_main_header = avi;
  no_main_header.replace(fields - 8, 4, "junk");
  const std::string cut_inside_main_header = avi.substr(0, fields + 20);
  const std::string cut_with_matching_riff_size = WithU32(
      cut_inside_main_header, 4, static_cast<std::uint32_t>(cut_inside_main_header.size() - 8));
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text", "This is a text file, not a movie.\r\n"},
      {"RIFF WAVE", riff_wave},
      {"cut inside the main header", cut_inside_main_header},
      {"cut inside the main header, RIFF size matching", cut_with_matching_riff_size},
      {"cut before the header list ends", avi.substr(0, fields + 100)},
      {"one byte short of the RIFF size", avi.substr(0, avi.size() - 1)},
      {"RIFF size past the end", WithU32(avi, 4, static_cast<std::uint32_t>(avi.size()))},
      {"header list past the RIFF's end", WithU32(avi, header_list_size, 0x7FFFFFF0)},
      {"main header past the header list's end", WithU32(avi, fields - 4, 0x1000)},
      {"main header of 36 bytes", WithU32(avi, fields - 4, 36)},
      {"no main header", no_main_header},
      {"zero frames", WithU32(avi, fields + 16, 0)},
      {"zero frame time", WithU32(avi, fields, 0)},
      {"zero width", WithU32(avi, fields + 32, 0)},
      {"zero height", WithU32(avi, fields + 36, 0)},
      {"width 32769", WithU32(avi, fields + 32, 32769)},
      {"height 4294967295", WithU32(avi, fields + 36, 0xFFFFFFFF)},
      {"2147483648 frames", WithU32(avi, fields + 16, 0x80000000)},
  };
  for (const Case& refused : cases) {
    EXPECT_THROW(ReadAviHeader(refused.bytes), Failure) << refused.name;
  }
}

TEST(AviHeader, AcceptsSidesUpTo32768) {
  const std::string avi = EncodeUncompressedAvi(NumberedFrames(1, 4, 3), 10);
  const std::size_t fields = MainHeaderFields(avi);
  const AviInfo info = ReadAviHeader(WithU32(WithU32(avi, fields + 32, 32768), fields + 36, 32768));
  EXPECT_EQ(info.width, 32768);
  EXPECT_EQ(info.height, 32768);
}

TEST(AviHeader, DurationIsFramesTimesFrameTimeRoundedToWholeMilliseconds) {
  struct Case {
    std::uint32_t frames;
    std::uint32_t microseconds_per_frame;
    long long duration_ms;
  };
  const Case cases[] = {
      {3, 333333, 1000},      // 999.999
      {1, 499, 0},            // 0.499
      {1, 1500, 2},           // a half goes to the even neighbour
      {1, 2500, 2},
      {1, 2501, 3},
      {2147483647, 4294967295, 9223372030412325},  // beyond 32 bits
  };
  const std::string avi = EncodeUncompressedAvi(NumberedFrames(1, 2, 2), 10);
  const std::size_t fields = MainHeaderFields(avi);
  for (const Case& movie : cases) {
    const AviInfo info = ReadAviHeader(
        WithU32(WithU32(avi, fields + 16, movie.frames), fields, movie.microseconds_per_frame));
    EXPECT_EQ(info.duration_ms, movie.duration_ms)
        << movie.frames << " frames of " << movie.microseconds_per_frame << " microseconds";
  }
}

// A JUNK chunk of `size` bytes (and its pad byte when the size is odd) put in front of the
// header list.
std::string WithJunkBeforeHeaderList(const std::string& avi, std::uint32_t size) {
  const std::string junk = "JUNK" + LittleEndian(size) + std::string(size + (size & 1), 'j');
  std::string bytes = avi;
  bytes.insert(12, junk);
  return WithU32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
}

TEST(AviHeader, SkipsChunksOfOddSizeWithTheirPadByte) {
  const std::string avi = EncodeUncompressedAvi(NumberedFrames(4, 6, 2), 20);
  std::string odd_inside_header_list = avi;
  const std::size_t main_header = odd_inside_header_list.find("avih");
  odd_inside_header_list.insert(main_header, "JUNK" + LittleEndian(1) + "jj");
  const std::size_t header_list_size = odd_inside_header_list.find("hdrl") - 4;
  odd_inside_header_list = WithU32(odd_inside_header_list, header_list_size,
                                   U32At(odd_inside_header_list, header_list_size) + 10);
  odd_inside_header_list = WithU32(odd_inside_header_list, 4,
                                   static_cast<std::uint32_t>(odd_inside_header_list.size() - 8));

  for (const std::string& bytes : {WithJunkBeforeHeaderList(avi, 3), odd_inside_header_list}) {
    const AviInfo info = ReadAviHeader(bytes);
    EXPECT_EQ(info.width, 6);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.frame_count, 4);
    EXPECT_EQ(info.duration_ms, 200);
  }
}

TEST(AviHeaderFile, ReadsTheHeaderOfAFileLargerThanWhatItReads) {
  const movie_test::TemporaryFolder folder;
  const std::filesystem::path path = folder.Path() / "large.avi";
  const std::string avi = EncodeUncompressedAvi(NumberedFrames(20, 100, 100), 5);
  ASSERT_GT(avi.size(), 64u * 1024) << "expected a file larger than the part read";
  movie_test::WriteFile(path, avi);
  const AviInfo info = ReadAviHeaderFile(path.string());
  EXPECT_EQ(info.width, 100);
  EXPECT_EQ(info.height, 100);
  EXPECT_EQ(info.frame_count, 20);
  EXPECT_EQ(info.duration_ms, 4000);
}

TEST(AviHeaderFile, RefusesFilesWithoutAWholeReadableHeader) {
  const movie_test::TemporaryFolder folder;
  const std::string avi = EncodeUncompressedAvi(NumberedFrames(20, 100, 100), 5);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short after its header", avi.substr(0, avi.size() - 1)},
      {"header behind 70000 bytes of junk", WithJunkBeforeHeaderList(avi, 70000)},
      {"text", "not a movie"},
  };
  for (const Case& refused : cases) {
    const std::filesystem::path path = folder.Path() / "refused.avi";
    movie_test::WriteFile(path, refused.bytes);
    EXPECT_THROW(ReadAviHeaderFile(path.string()), Failure) << refused.name;
  }
  EXPECT_THROW(ReadAviHeaderFile((folder.Path() / "missing.avi").string()), Failure)
      << "a missing file";
  EXPECT_THROW(ReadAviHeaderFile(folder.Path().string()), Failure) << "a folder";
}

TEST(AviHeader, ReadsAHeaderBehindMoreThanTheFilePrefixWhenGivenTheWholeFile) {
  const std::string avi = WithJunkBeforeHeaderList(
      EncodeUncompressedAvi(NumberedFrames(2, 3, 3), 10), 70000);
  EXPECT_EQ(ReadAviHeader(avi).frame_count, 2);
  EXPECT_THROW(ReadAviHeaderFromStart(std::string_view(avi).substr(0, 64 * 1024), avi.size()),
               Failure);
}

TEST(DemoMovie, IsThreeSecondsOf160By120UnderTwoMegabytes) {
  const std::string avi = DemoMovie();
  const AviInfo info = ReadAviHeader(avi);
  EXPECT_EQ(info.width, 160);
  EXPECT_EQ(info.height, 120);
  EXPECT_EQ(info.frame_count, 30);
  EXPECT_EQ(info.duration_ms, 3000);
  EXPECT_LT(avi.size(), 2u * 1024 * 1024);
}

// The reddest pixel's column in a frame: where the ball is.
int BallColumn(const std::string& data) {
  int best_x = -1;
  int best_red = -1;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      const Colour colour = StoredPixel(data, 160, 120, x, y);
      if (colour.red - colour.blue > best_red) {
        best_red = colour.red - colour.blue;
        best_x = x;
      }
    }
  }
  return best_x;
}

TEST(DemoMovie, ShowsARedBallMovingAcrossABlueToBlackGradient) {
  const std::string avi = DemoMovie();
  const std::string first = FrameData(avi, 0);
  EXPECT_EQ(StoredPixel(first, 160, 120, 80, 0), (Colour{0, 0, 255})) << "top middle";
  EXPECT_EQ(StoredPixel(first, 160, 120, 159, 119), (Colour{0, 0, 0})) << "bottom right";
  int previous_column = -1;
  for (int frame = 0; frame < 30; frame += 5) {
    const int column = BallColumn(FrameData(avi, frame));
    EXPECT_GT(column, previous_column) << "expected the ball further right in frame " << frame;
    previous_column = column;
  }
}

}  // namespace
}  // namespace velmo::sim
