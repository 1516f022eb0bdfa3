// Uncompressed rows are padded to 4 bytes; the last row's padding may be missing.
#include "platform/sim/pictures/bmp_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "platform/sim/pictures/bmp_layout.h"
#include "platform/sim/pictures/bmp_rle.h"
#include "platform/sim/pictures/picture_size.h"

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

// Every index of a palette picture must name a palette entry, inside the window or not, so a
// short palette is checked over all the rows.
void CheckEveryIndex(const PictureBytes& file, const BmpLayout& layout, std::int64_t stride, std::int64_t row_bytes) {
  const int bits = layout.bits_per_pixel;
  if (bits > 8 || layout.palette.size() >= (std::size_t{1} << bits)) return;
  std::vector<unsigned char> row(static_cast<std::size_t>(row_bytes));
  for (std::int64_t stored = 0; stored < layout.height; ++stored) {
    file.ReadExactly(layout.pixels_offset + static_cast<std::uint64_t>(stored * stride), row.size(), row.data());
    for (std::int64_t x = 0; x < layout.width; ++x) ColourAt(layout, row.data(), x);
  }
}

RgbImage CopyOf(const RgbImage& whole, const PictureWindow& window) {
  RgbImage part{window.width, window.height, {}};
  part.pixels.resize(static_cast<std::size_t>(window.width) * window.height * 3);
  const auto span = static_cast<std::size_t>(window.width) * 3;
  for (int y = 0; y < window.height; ++y) {
    const std::size_t from = (static_cast<std::size_t>(window.top + y) * whole.width + window.left) * 3;
    std::memcpy(part.pixels.data() + y * span, whole.pixels.data() + from, span);
  }
  return part;
}

// Only the window's rows and columns are read from the pixel data, one read a row. The columns
// are read in whole bytes, so with fewer than 8 bits a pixel they start at the first pixel of
// the byte that holds the window's first.
RgbImage DecodeRows(const PictureBytes& file, const BmpLayout& layout, const PictureWindow& window) {
  const int bits = layout.bits_per_pixel;
  const std::int64_t row_bytes = (layout.width * bits + 7) / 8;
  const std::int64_t stride = (row_bytes + 3) / 4 * 4;
  const std::int64_t needed = stride * (layout.height - 1) + row_bytes;
  if (layout.pixels_size < static_cast<std::uint64_t>(needed)) {
    throw Failure("BMP pixel data is truncated: expected " + std::to_string(needed) +
                  " bytes, got " + std::to_string(layout.pixels_size));
  }
  CheckEveryIndex(file, layout, stride, row_bytes);
  RgbImage part{window.width, window.height, {}};
  part.pixels.resize(static_cast<std::size_t>(window.width) * window.height * 3);
  const std::int64_t first_byte = std::int64_t{window.left} * bits / 8;
  const std::int64_t end_byte = (std::int64_t{window.left + window.width} * bits + 7) / 8;
  const std::int64_t first_pixel = first_byte * 8 / bits;
  std::vector<unsigned char> columns(static_cast<std::size_t>(end_byte - first_byte));
  for (std::int64_t y = window.top; y < window.top + window.height; ++y) {
    const std::int64_t stored = layout.top_down ? y : layout.height - 1 - y;
    file.ReadExactly(layout.pixels_offset + static_cast<std::uint64_t>(stored * stride + first_byte), columns.size(),
                     columns.data());
    std::uint8_t* out = part.pixels.data() + (y - window.top) * window.width * 3;
    for (std::int64_t x = window.left; x < window.left + window.width; ++x) {
      const BmpColour colour = ColourAt(layout, columns.data(), x - first_pixel);
      *out++ = colour.red;
      *out++ = colour.green;
      *out++ = colour.blue;
    }
  }
  return part;
}

}  // namespace

PicturePart DecodeBmp(const PictureBytes& file, const WindowChooser& choose) {
  const BmpLayout layout = ReadBmpLayout(file);
  PicturePart part;
  part.size = PictureSize{static_cast<int>(layout.width), static_cast<int>(layout.height)};
  part.window = ChooseWindow(choose, part.size);
  if (layout.encoding == BmpEncoding::kUncompressed) {
    part.pixels = DecodeRows(file, layout, part.window);
    return part;
  }
  // An RLE stream can only be followed from its start, so the whole picture is painted and the
  // window copied out. Pixels the stream skips stay black: they hold no colour of the picture,
  // and palette entry 0 is only whichever colour the encoder happened to list first.
  RgbImage whole = BlackPicture(layout.width, layout.height, "BMP");
  PaintBmpRle(file, layout, whole);
  part.pixels = part.window == WholePicture(part.size) ? std::move(whole) : CopyOf(whole, part.window);
  return part;
}

RgbImage DecodeBmp(const PictureBytes& file) { return DecodeBmp(file, KeepWhole).pixels; }

}  // namespace velmo::sim
