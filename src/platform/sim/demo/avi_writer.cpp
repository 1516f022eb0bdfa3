// An uncompressed AVI 1.0 file: RIFF 'AVI ' holding the header list, the frames and the index.
#include "platform/sim/demo/avi_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "core/failure.h"
#include "platform/sim/pictures/rgb_image_check.h"

namespace velmo::sim {
namespace {

constexpr std::uint64_t kMainHeaderSize = 56;
constexpr std::uint64_t kStreamHeaderSize = 56;
constexpr std::uint64_t kBitmapInfoHeaderSize = 40;
constexpr std::uint64_t kChunkHeaderSize = 8;
constexpr std::uint64_t kListHeaderSize = 12;  // 'LIST', size, list type
constexpr std::uint64_t kIndexEntrySize = 16;
constexpr std::uint32_t kHasIndex = 0x10;  // AVIF_HASINDEX
constexpr std::uint32_t kKeyFrame = 0x10;  // AVIIF_KEYFRAME
constexpr std::uint32_t kDefaultQuality = 0xFFFFFFFF;
// The stream header's frame rectangle holds its sides as signed 16-bit numbers.
constexpr int kLargestSide = 32767;
constexpr int kFastestRate = 1000;

class LittleEndianSink {
 public:
  explicit LittleEndianSink(std::uint64_t capacity) { bytes_.reserve(capacity); }

  void FourCc(std::string_view code) { bytes_.append(code); }
  void U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }
  void Chunk(std::string_view id, std::uint64_t size) {
    FourCc(id);
    U32(static_cast<std::uint32_t>(size));
  }
  // A LIST whose contents after its list type take `contents` bytes.
  void List(std::string_view type, std::uint64_t contents) {
    Chunk("LIST", 4 + contents);
    FourCc(type);
  }

  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Sizes of every part of the file, known before the first byte is written.
struct AviLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t frame_count = 0;
  std::uint32_t frames_per_second = 0;
  std::uint64_t row_bytes = 0;  // three bytes a pixel, padded to a multiple of four
  std::uint64_t frame_bytes = 0;

  std::uint64_t StreamListContents() const {
    return kChunkHeaderSize + kStreamHeaderSize + kChunkHeaderSize + kBitmapInfoHeaderSize;
  }
  std::uint64_t HeaderListContents() const {
    return kChunkHeaderSize + kMainHeaderSize + kListHeaderSize + StreamListContents();
  }
  std::uint64_t MovieListContents() const {
    return frame_count * (kChunkHeaderSize + frame_bytes);
  }
  std::uint64_t IndexSize() const { return frame_count * kIndexEntrySize; }
  std::uint64_t RiffContents() const {
    return 4 + kListHeaderSize + HeaderListContents() + kListHeaderSize + MovieListContents() +
           kChunkHeaderSize + IndexSize();
  }
};

AviLayout LayoutOf(const std::vector<RgbImage>& frames, int frames_per_second) {
  if (frames.empty()) throw Failure("AVI writer: no frames");
  if (frames_per_second < 1 || frames_per_second > kFastestRate) {
    throw Failure("AVI writer: " + std::to_string(frames_per_second) +
                  " frames a second is outside 1.." + std::to_string(kFastestRate));
  }
  const RgbImage& first = frames.front();
  for (const RgbImage& frame : frames) {
    RequireWellFormed(frame, "AVI writer");
    if (frame.width != first.width || frame.height != first.height) {
      throw Failure("AVI writer: expected every frame " + std::to_string(first.width) + " x " +
                    std::to_string(first.height) + ", got " + std::to_string(frame.width) +
                    " x " + std::to_string(frame.height));
    }
  }
  if (first.width > kLargestSide || first.height > kLargestSide) {
    throw Failure("AVI writer: frames of " + std::to_string(first.width) + " x " +
                  std::to_string(first.height) + " pixels are too large");
  }
  AviLayout layout;
  layout.width = static_cast<std::uint32_t>(first.width);
  layout.height = static_cast<std::uint32_t>(first.height);
  layout.frames_per_second = static_cast<std::uint32_t>(frames_per_second);
  layout.row_bytes = (layout.width * std::uint64_t{3} + 3) / 4 * 4;
  layout.frame_bytes = layout.row_bytes * layout.height;
  const std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
  if (frames.size() > largest / (kChunkHeaderSize + layout.frame_bytes)) {
    throw Failure("AVI writer: " + std::to_string(frames.size()) + " frames do not fit in 4 GiB");
  }
  layout.frame_count = static_cast<std::uint32_t>(frames.size());
  if (layout.RiffContents() > largest) {
    throw Failure("AVI writer: " + std::to_string(frames.size()) + " frames do not fit in 4 GiB");
  }
  return layout;
}

void WriteMainHeader(LittleEndianSink& sink, const AviLayout& layout) {
  const std::uint64_t bytes_per_second = layout.frame_bytes * layout.frames_per_second;
  sink.Chunk("avih", kMainHeaderSize);
  sink.U32((1'000'000 + layout.frames_per_second / 2) / layout.frames_per_second);
  sink.U32(static_cast<std::uint32_t>(
      std::min<std::uint64_t>(bytes_per_second, std::numeric_limits<std::uint32_t>::max())));
  sink.U32(0);  // padding granularity
  sink.U32(kHasIndex);
  sink.U32(layout.frame_count);
  sink.U32(0);  // initial frames
  sink.U32(1);  // streams
  sink.U32(static_cast<std::uint32_t>(layout.frame_bytes));  // suggested buffer size
  sink.U32(layout.width);
  sink.U32(layout.height);
  for (int reserved = 0; reserved < 4; ++reserved) sink.U32(0);
}

void WriteStreamList(LittleEndianSink& sink, const AviLayout& layout) {
  sink.List("strl", layout.StreamListContents());
  sink.Chunk("strh", kStreamHeaderSize);
  sink.FourCc("vids");
  sink.FourCc("DIB ");
  sink.U32(0);  // flags
  sink.U16(0);  // priority
  sink.U16(0);  // language
  sink.U32(0);  // initial frames
  sink.U32(1);  // scale: the rate counts frames a second
  sink.U32(layout.frames_per_second);
  sink.U32(0);  // start
  sink.U32(layout.frame_count);
  sink.U32(static_cast<std::uint32_t>(layout.frame_bytes));  // suggested buffer size
  sink.U32(kDefaultQuality);
  sink.U32(0);  // sample size: frames vary in principle
  sink.U16(0);  // frame rectangle: left, top, right, bottom
  sink.U16(0);
  sink.U16(static_cast<std::uint16_t>(layout.width));
  sink.U16(static_cast<std::uint16_t>(layout.height));

  sink.Chunk("strf", kBitmapInfoHeaderSize);
  sink.U32(static_cast<std::uint32_t>(kBitmapInfoHeaderSize));
  sink.U32(layout.width);
  sink.U32(layout.height);  // positive: rows bottom to top
  sink.U16(1);              // planes
  sink.U16(24);             // bits a pixel
  sink.U32(0);              // BI_RGB
  sink.U32(static_cast<std::uint32_t>(layout.frame_bytes));
  sink.U32(0);  // pixels a metre, horizontally and vertically
  sink.U32(0);
  sink.U32(0);  // colours used
  sink.U32(0);  // colours important
}

void WriteFrame(LittleEndianSink& sink, const AviLayout& layout, const RgbImage& frame) {
  const std::size_t width = layout.width;
  const std::size_t padding = layout.row_bytes - width * 3;
  sink.Chunk("00db", layout.frame_bytes);
  for (std::size_t row = layout.height; row-- > 0;) {
    const std::uint8_t* pixel = frame.pixels.data() + row * width * 3;
    for (std::size_t x = 0; x < width; ++x, pixel += 3) {
      sink.U8(pixel[2]);
      sink.U8(pixel[1]);
      sink.U8(pixel[0]);
    }
    for (std::size_t pad = 0; pad < padding; ++pad) sink.U8(0);
  }
}

// Each entry's offset counts from the 'movi' list type, so the first frame's chunk is at 4.
void WriteIndex(LittleEndianSink& sink, const AviLayout& layout) {
  sink.Chunk("idx1", layout.IndexSize());
  for (std::uint64_t frame = 0; frame < layout.frame_count; ++frame) {
    sink.FourCc("00db");
    sink.U32(kKeyFrame);
    sink.U32(static_cast<std::uint32_t>(4 + frame * (kChunkHeaderSize + layout.frame_bytes)));
    sink.U32(static_cast<std::uint32_t>(layout.frame_bytes));
  }
}

}  // namespace

std::string EncodeUncompressedAvi(const std::vector<RgbImage>& frames, int frames_per_second) {
  const AviLayout layout = LayoutOf(frames, frames_per_second);
  LittleEndianSink sink(kChunkHeaderSize + layout.RiffContents());
  sink.Chunk("RIFF", layout.RiffContents());
  sink.FourCc("AVI ");
  sink.List("hdrl", layout.HeaderListContents());
  WriteMainHeader(sink, layout);
  WriteStreamList(sink, layout);
  sink.List("movi", layout.MovieListContents());
  for (const RgbImage& frame : frames) WriteFrame(sink, layout, frame);
  WriteIndex(sink, layout);
  return sink.Take();
}

}  // namespace velmo::sim
