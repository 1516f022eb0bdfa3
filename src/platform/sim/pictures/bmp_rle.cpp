// Escapes after a zero count: 0 end of line, 1 end of bitmap, 2 delta (right, up), and 3 or more
// an absolute run of that many pixels, padded to an even number of bytes.
#include "platform/sim/pictures/bmp_rle.h"

#include <cstddef>
#include <cstdint>

#include "platform/sim/pictures/bmp_bytes.h"

namespace velmo::sim {
namespace {

class RlePainter {
 public:
  RlePainter(const BmpLayout& layout, RgbImage& picture) : layout_(layout), picture_(picture) {}

  void Paint() {
    const BmpBytes stream(layout_.pixels);
    std::size_t at = 0;
    while (y_ < layout_.height) {
      const std::uint8_t count = stream.U8(at);
      const std::uint8_t value = stream.U8(at + 1);
      at += 2;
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
          x_ += stream.U8(at);
          y_ += stream.U8(at + 1);
          at += 2;
          break;
        default:
          at += PaintAbsolute(stream, at, value);
          break;
      }
    }
  }

 private:
  static std::uint8_t Nibble(std::uint8_t pair, int i) {
    return i % 2 == 0 ? pair >> 4 : pair & 0x0F;
  }

  // Returns the bytes the run took, padding included.
  std::size_t PaintAbsolute(const BmpBytes& stream, std::size_t at, int count) {
    const bool rle8 = layout_.encoding == BmpEncoding::kRle8;
    for (int i = 0; i < count; ++i) {
      Put(rle8 ? stream.U8(at + i) : Nibble(stream.U8(at + i / 2), i));
    }
    const std::size_t bytes = rle8 ? count : (count + 1) / 2;
    return bytes + bytes % 2;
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

void PaintBmpRle(const BmpLayout& layout, RgbImage& picture) {
  RlePainter(layout, picture).Paint();
}

}  // namespace velmo::sim
