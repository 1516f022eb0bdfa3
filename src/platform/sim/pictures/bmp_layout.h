// What a BMP file's headers say: size, row order, pixel format, palette and where the pixels are.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sim/pictures/picture_bytes.h"

namespace velmo::sim {

enum class BmpEncoding { kUncompressed, kRle8, kRle4 };

struct BmpColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// One colour channel of a 16- or 32-bit pixel: a run of contiguous bits scaled to 0..255. A
// channel without bits reads as 0.
class BmpChannel {
 public:
  BmpChannel() = default;
  // Throws a Failure for a mask whose bits have gaps.
  explicit BmpChannel(std::uint32_t mask);
  std::uint8_t Of(std::uint32_t pixel) const;

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint64_t top_ = 0;  // the largest value the channel can hold
};

struct BmpLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool top_down = false;
  int bits_per_pixel = 0;
  BmpEncoding encoding = BmpEncoding::kUncompressed;
  std::vector<BmpColour> palette;      // for 8 bits per pixel or fewer
  std::array<BmpChannel, 3> channels;  // red, green, blue
  // The pixel data: from its offset to the end of the file.
  std::uint64_t pixels_offset = 0;
  std::uint64_t pixels_size = 0;
};

// Reads and checks the headers, including the picture's size, before any pixel is read.
BmpLayout ReadBmpLayout(const PictureBytes& file);

// The palette entry of a pixel; an index beyond the palette is a Failure.
const BmpColour& PaletteColour(const BmpLayout& layout, std::uint32_t index);

}  // namespace velmo::sim
