// Uncompressed rows are padded to 4 bytes; the last row's padding may be missing.
#include "platform/sim/bmp_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/failure.h"
#include "platform/sim/bmp_layout.h"
#include "platform/sim/bmp_rle.h"
#include "platform/sim/picture_size.h"

namespace velmo::sim {
namespace {

std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

BmpColour ColourAt(const BmpLayout& layout, const unsigned char* row, std::int64_t x) {
  const int bits = layout.bits_per_pixel;
  if (bits <= 8) {
    const std::int64_t bit = x * bits;
    const unsigned shift = static_cast<unsigned>(8 - bits - bit % 8);
    const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
    return PaletteColour(layout, index);
  }
  if (bits == 24) return BmpColour{row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
  const int bytes = bits / 8;
  const std::uint32_t pixel = LittleEndian(row + x * bytes, bytes);
  return BmpColour{layout.channels[0].Of(pixel), layout.channels[1].Of(pixel),
                   layout.channels[2].Of(pixel)};
}

RgbImage DecodeRows(const BmpLayout& layout) {
  const std::int64_t row_bytes = (layout.width * layout.bits_per_pixel + 7) / 8;
  const std::int64_t stride = (row_bytes + 3) / 4 * 4;
  const std::int64_t needed = stride * (layout.height - 1) + row_bytes;
  if (static_cast<std::int64_t>(layout.pixels.size()) < needed) {
    throw Failure("BMP pixel data is truncated: expected " + std::to_string(needed) +
                  " bytes, got " + std::to_string(layout.pixels.size()));
  }

  RgbImage picture = BlackPicture(layout.width, layout.height, "BMP");
  const auto* data = reinterpret_cast<const unsigned char*>(layout.pixels.data());
  for (std::int64_t stored = 0; stored < layout.height; ++stored) {
    const unsigned char* row = data + stored * stride;
    const std::int64_t y = layout.top_down ? stored : layout.height - 1 - stored;
    std::uint8_t* out = picture.pixels.data() + y * layout.width * 3;
    for (std::int64_t x = 0; x < layout.width; ++x) {
      const BmpColour colour = ColourAt(layout, row, x);
      out[x * 3] = colour.red;
      out[x * 3 + 1] = colour.green;
      out[x * 3 + 2] = colour.blue;
    }
  }
  return picture;
}

}  // namespace

RgbImage DecodeBmp(std::string_view file) {
  const BmpLayout layout = ReadBmpLayout(file);
  if (layout.encoding == BmpEncoding::kUncompressed) return DecodeRows(layout);
  // Pixels the RLE stream skips stay black: they hold no colour of the picture, and palette
  // entry 0 is only whichever colour the encoder happened to list first.
  RgbImage picture = BlackPicture(layout.width, layout.height, "BMP");
  PaintBmpRle(layout, picture);
  return picture;
}

}  // namespace velmo::sim
