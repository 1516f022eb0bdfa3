// BMP headers: the 12-byte core header and the 40-, 108- and 124-byte info headers.
#include "platform/sim/pictures/bmp_layout.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "core/failure.h"
#include "platform/sim/pictures/bmp_bytes.h"
#include "platform/sim/pictures/picture_size.h"

namespace velmo::sim {
namespace {

// Turns the start of a BMP file into a BmpLayout that the row and RLE decoders work from.
// ReadBmpLayout drives it: ReadFields pulls raw numbers from whichever header is present, and the
// helpers after it derive encoding, channels, palette and pixel offset from those numbers.
// EncodingOf has to come before PaletteOf, which shifts by the bit depth that EncodingOf has
// checked. BmpChannel::Of and PaletteColour are then called during decoding to turn stored pixels
// into colours.
constexpr std::size_t kFileHeaderSize = 14;
// The largest info header, its three masks and a palette of 256 entries: all the headers a
// picture can have.
constexpr std::size_t kHeadersAtMost = kFileHeaderSize + 124 + 12 + 256 * 4;
constexpr std::size_t kMasksOffset = kFileHeaderSize + 40;  // right after the info header's fields

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;

// The defaults of compression and colours_used matter: the 12-byte header sets neither, so it
// reads as uncompressed with a full palette.
struct Fields {
  std::uint32_t header_size = 0;
  std::int64_t width = 0;
  std::int64_t signed_height = 0;
  int bits_per_pixel = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colours_used = 0;
};

Fields ReadFields(const BmpBytes& file) {
  Fields fields;
  fields.header_size = file.U32(kFileHeaderSize);
  switch (fields.header_size) {
    case 12:
      // Sizes are unsigned 16-bit here, so a picture with this header is never top-down.
      fields.width = file.U16(18);
      fields.signed_height = file.U16(20);
      fields.bits_per_pixel = file.U16(24);
      return fields;
    case 40:
    case 108:
    case 124:
      fields.width = file.I32(18);
      fields.signed_height = file.I32(22);
      fields.bits_per_pixel = file.U16(28);
      fields.compression = file.U32(30);
      fields.colours_used = file.U32(46);
      return fields;
    default:
      throw Failure("BMP header of " + std::to_string(fields.header_size) +
                    " bytes is not supported");
  }
}

bool IsOneOf(int bits, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), bits) != allowed.end();
}

BmpEncoding EncodingOf(const Fields& fields) {
  const int bits = fields.bits_per_pixel;
  const std::string depth = std::to_string(bits) + "-bit";
  switch (fields.compression) {
    case kBiRgb:
      if (!IsOneOf(bits, {1, 4, 8, 16, 24, 32})) {
        throw Failure("BMP with " + depth + " pixels is not supported");
      }
      return BmpEncoding::kUncompressed;
    case kBiRle8:
      if (bits != 8) throw Failure("BMP RLE8 with " + depth + " pixels is damaged");
      return BmpEncoding::kRle8;
    case kBiRle4:
      if (bits != 4) throw Failure("BMP RLE4 with " + depth + " pixels is damaged");
      return BmpEncoding::kRle4;
    case kBiBitfields:
      if (!IsOneOf(bits, {16, 32})) {
        throw Failure("BMP bit fields with " + depth + " pixels are not supported");
      }
      // Bit fields change only which bits form a channel, not how rows are stored, so they share
      // the uncompressed path.
      return BmpEncoding::kUncompressed;
    default:
      throw Failure("BMP compression " + std::to_string(fields.compression) + " is not supported");
  }
}

std::array<BmpChannel, 3> ChannelsOf(const BmpBytes& file, const Fields& fields) {
  // The masks sit at the same offset for all three info headers: just after the 40-byte one, or
  // inside the longer ones.
  if (fields.compression == kBiBitfields) {
    return {BmpChannel(file.U32(kMasksOffset)), BmpChannel(file.U32(kMasksOffset + 4)),
            BmpChannel(file.U32(kMasksOffset + 8))};
  }
  if (fields.bits_per_pixel == 16) {
    return {BmpChannel(0x7C00), BmpChannel(0x03E0), BmpChannel(0x001F)};
  }
  // Serves 32-bit pixels, whose top byte is ignored; 24-bit and palette pixels are decoded without
  // channels.
  return {BmpChannel(0xFF0000), BmpChannel(0x00FF00), BmpChannel(0x0000FF)};
}

std::vector<BmpColour> PaletteOf(const BmpBytes& file, const Fields& fields) {
  if (fields.bits_per_pixel > 8) return {};
  // EncodingOf leaves only 1, 4 or 8 bits here, so this is 2, 16 or 256.
  const std::uint32_t full = 1u << fields.bits_per_pixel;
  // Zero means a full palette, and a larger claim is capped: at 4 bits, 0 and 20 both give 16,
  // while 10 stays 10.
  const std::uint32_t count = fields.colours_used == 0 ? full : std::min(fields.colours_used, full);
  const bool core = fields.header_size == 12;
  const std::size_t entry_size = core ? 3 : 4;
  // The 40-byte header keeps its three masks outside the header, before the palette.
  const std::size_t masks_size =
      fields.header_size == 40 && fields.compression == kBiBitfields ? 12 : 0;
  const std::size_t start = kFileHeaderSize + fields.header_size + masks_size;

  std::vector<BmpColour> palette(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = start + i * entry_size;
    // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is skipped.
    palette[i] = BmpColour{file.U8(at + 2), file.U8(at + 1), file.U8(at)};
  }
  return palette;
}

std::uint32_t PixelsOffsetOf(std::uint64_t file_size, const BmpBytes& file, const Fields& fields) {
  const std::uint32_t offset = file.U32(10);
  if (offset < kFileHeaderSize + fields.header_size) {
    throw Failure("BMP pixel data offset " + std::to_string(offset) + " lies inside its headers");
  }
  // An offset equal to the file size passes and leaves zero bytes of pixel data. Rejecting larger
  // ones keeps the pixels_size subtraction in ReadBmpLayout from wrapping.
  if (offset > file_size) {
    throw Failure("BMP pixel data offset " + std::to_string(offset) + " lies past the end");
  }
  return offset;
}

}  // namespace

BmpChannel::BmpChannel(std::uint32_t mask) : mask_(mask) {
  // A zero mask would give a shift of 32, which is undefined for a 32-bit value; top_ stays 0 and
  // Of returns 0.
  if (mask == 0) return;
  shift_ = std::countr_zero(mask);
  const std::uint32_t bits = mask >> shift_;
  // Adding 1 to an unbroken run of low bits clears them all: 0111 & 1000 is 0, but 0101 & 0110
  // leaves 0100.
  if ((bits & (bits + 1)) != 0) throw Failure("BMP colour mask has gaps");
  top_ = bits;
}

std::uint8_t BmpChannel::Of(std::uint32_t pixel) const {
  if (top_ == 0) return 0;
  const std::uint64_t value = (pixel & mask_) >> shift_;
  // Adding half of top_ rounds to nearest: a 5-bit 16 gives (4080 + 15) / 31 = 132, and 31 gives
  // 255. The 64-bit value keeps the product from overflowing for wide masks.
  return static_cast<std::uint8_t>((value * 255 + top_ / 2) / top_);
}

BmpLayout ReadBmpLayout(const PictureBytes& bytes) {
  // Read once, whole: a file shorter than this holds no more than this, and for a longer one
  // every header field lies inside it.
  const std::string headers = bytes.Prefix(kHeadersAtMost);
  const BmpBytes file(headers);
  const Fields fields = ReadFields(file);

  BmpLayout layout;
  layout.width = fields.width;
  layout.top_down = fields.signed_height < 0;
  // The height is held in 64 bits, so negating even the lowest 32-bit value does not overflow.
  layout.height = layout.top_down ? -fields.signed_height : fields.signed_height;
  layout.bits_per_pixel = fields.bits_per_pixel;
  layout.encoding = EncodingOf(fields);
  // The RLE painter counts rows up from the bottom and never looks at top_down.
  if (layout.top_down && layout.encoding != BmpEncoding::kUncompressed) {
    throw Failure("BMP with RLE rows stored top-down is damaged");
  }
  RequireReasonableSize(layout.width, layout.height, "BMP");
  layout.channels = ChannelsOf(file, fields);
  layout.palette = PaletteOf(file, fields);
  layout.pixels_offset = PixelsOffsetOf(bytes.size(), file, fields);
  layout.pixels_size = bytes.size() - layout.pixels_offset;
  return layout;
}

// The reference points into the layout's own palette, so it is valid only while that layout lives
// unchanged.
const BmpColour& PaletteColour(const BmpLayout& layout, std::uint32_t index) {
  if (index >= layout.palette.size()) {
    throw Failure("BMP pixel uses colour " + std::to_string(index) + " of a palette of " +
                  std::to_string(layout.palette.size()));
  }
  return layout.palette[index];
}

}  // namespace velmo::sim
