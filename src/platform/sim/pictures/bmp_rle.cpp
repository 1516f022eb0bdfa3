// Escapes after a zero count: 0 end of line, 1 end of bitmap, 2 delta (right, up), and 3 or more
// an absolute run of that many pixels, padded to an even number of bytes.
#include "platform/sim/pictures/bmp_rle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/failure.h"

namespace velmo::sim {
namespace {

// The stream's bytes in order, read a chunk at a time: an RLE stream is only ever followed
// forwards from its start.
class RleStream {
 public:
  RleStream(const PictureBytes& file, std::uint64_t from) : file_(file), reader_(file, from) {}

  std::uint8_t Next() {
    if (pending_.empty()) pending_ = reader_.Next();
    if (pending_.empty()) {
      if (file_.Failed()) file_.FailRead();
      throw Failure("BMP file is truncated");
    }
    const auto byte = static_cast<std::uint8_t>(pending_.front());
    pending_.remove_prefix(1);
    return byte;
  }

 private:
  const PictureBytes& file_;
  ChunkReader reader_;
  std::string_view pending_;
};

class RlePainter {
 public:
  RlePainter(const BmpLayout& layout, RgbImage& picture) : layout_(layout), picture_(picture) {}

  void Paint(RleStream& stream) {
    while (y_ < layout_.height) {
      const std::uint8_t count = stream.Next();
      const std::uint8_t value = stream.Next();
      if (count > 0) {
        for (int i = 0; i < count; ++i) {
          Put(layout_.encoding == BmpEncoding::kRle8 ? value : Nibble(value, i));
        }
        continue;
      }
      switch (value) {
        case 0:
          x_ = 0;
          ++y_;
          break;
        case 1:
          return;
        case 2:
          x_ += stream.Next();
          y_ += stream.Next();
          break;
        default:
          PaintAbsolute(stream, value);
          break;
      }
    }
  }

 private:
  static std::uint8_t Nibble(std::uint8_t pair, int i) {
    return i % 2 == 0 ? pair >> 4 : pair & 0x0F;
  }

  // Takes the run's bytes, padding included.
  void PaintAbsolute(RleStream& stream, int count) {
    const bool rle8 = layout_.encoding == BmpEncoding::kRle8;
    std::uint8_t pair = 0;
    for (int i = 0; i < count; ++i) {
      if (rle8) {
        Put(stream.Next());
      } else {
        if (i % 2 == 0) pair = stream.Next();
        Put(Nibble(pair, i));
      }
    }
    const std::size_t bytes = rle8 ? count : (count + 1) / 2;
    if (bytes % 2 != 0) stream.Next();
  }

  void Put(std::uint8_t index) {
    const BmpColour& colour = PaletteColour(layout_, index);
    if (x_ < layout_.width) {
      const std::size_t row = static_cast<std::size_t>(layout_.height - 1 - y_);
      std::uint8_t* pixel =
          picture_.pixels.data() + (row * layout_.width + static_cast<std::size_t>(x_)) * 3;
      pixel[0] = colour.red;
      pixel[1] = colour.green;
      pixel[2] = colour.blue;
    }
    ++x_;
  }

  const BmpLayout& layout_;
  RgbImage& picture_;
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;  // counted from the bottom row
};

}  // namespace

void PaintBmpRle(const PictureBytes& file, const BmpLayout& layout, RgbImage& picture) {
  RleStream stream(file, layout.pixels_offset);
  RlePainter(layout, picture).Paint(stream);
}

}  // namespace velmo::sim
