// BMP by hand, JPEG with libjpeg and GIF with giflib, each into a byte string.
#include "platform/sim/demo/picture_encoding.h"

// jpeglib.h uses FILE and size_t without declaring them.
#include <cstdio>
#include <jpeglib.h>
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "core/failure.h"
#include "platform/sim/pictures/rgb_image_check.h"

namespace velmo::sim {
namespace {

// ---- BMP ----

constexpr std::uint32_t kBmpHeadersSize = 14 + 40;

void PutLittleEndian16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void PutLittleEndian32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

// ---- JPEG ----

// libjpeg's error manager with the room its handler needs to report and jump back.
struct JpegErrorTrap {
  jpeg_error_mgr manager;  // first, so the library's pointer to it also points to the trap
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

JpegErrorTrap* TrapOf(j_common_ptr common) { return reinterpret_cast<JpegErrorTrap*>(common->err); }

[[noreturn]] void JumpBackWith(j_common_ptr common, const char* message) {
  JpegErrorTrap* trap = TrapOf(common);
  std::snprintf(trap->message, sizeof trap->message, "%s", message);
  std::longjmp(trap->jump, 1);
}

[[noreturn]] void KeepJpegMessageAndJump(j_common_ptr common) {
  JpegErrorTrap* trap = TrapOf(common);
  (*common->err->format_message)(common, trap->message);
  std::longjmp(trap->jump, 1);
}

// Collects the compressed bytes a chunk at a time into a string.
struct StringDestination {
  jpeg_destination_mgr manager;  // first, so the library's pointer to it also points here
  std::string* bytes;
  std::array<JOCTET, 16384> chunk;
};

StringDestination* DestinationOf(j_compress_ptr compress) {
  return reinterpret_cast<StringDestination*>(compress->dest);
}

void StartChunk(j_compress_ptr compress) {
  StringDestination* destination = DestinationOf(compress);
  destination->manager.next_output_byte = destination->chunk.data();
  destination->manager.free_in_buffer = destination->chunk.size();
}

// No exception may cross libjpeg's C frames, so a failed append is reported by libjpeg's
// own way out, a jump back to the encoder.
void KeepChunk(j_compress_ptr compress, std::size_t used) {
  StringDestination* destination = DestinationOf(compress);
  bool kept = true;
  try {
    destination->bytes->append(reinterpret_cast<const char*>(destination->chunk.data()), used);
  } catch (const std::exception&) {
    kept = false;
  }
  if (!kept) JumpBackWith(reinterpret_cast<j_common_ptr>(compress), "out of memory");
}

boolean KeepFullChunk(j_compress_ptr compress) {
  KeepChunk(compress, DestinationOf(compress)->chunk.size());
  StartChunk(compress);
  return TRUE;
}

void KeepLastChunk(j_compress_ptr compress) {
  StringDestination* destination = DestinationOf(compress);
  KeepChunk(compress, destination->chunk.size() - destination->manager.free_in_buffer);
}

// One compression, owning libjpeg's object. Not movable: the library keeps pointers into it.
class JpegCompression {
 public:
  explicit JpegCompression(std::string* bytes) {
    compress_.err = jpeg_std_error(&trap_.manager);
    trap_.manager.error_exit = KeepJpegMessageAndJump;
    destination_.bytes = bytes;
    destination_.manager.init_destination = StartChunk;
    destination_.manager.empty_output_buffer = KeepFullChunk;
    destination_.manager.term_destination = KeepLastChunk;
  }
  JpegCompression(const JpegCompression&) = delete;
  JpegCompression& operator=(const JpegCompression&) = delete;
  ~JpegCompression() {
    if (created_) jpeg_destroy_compress(&compress_);
  }

  // Every libjpeg call of the encoding. A libjpeg error longjmps back to the setjmp here,
  // past everything in between, so this function holds only trivially destructible locals.
  bool Run(const RgbImage& image, int quality) {
    if (setjmp(trap_.jump)) return false;
    jpeg_create_compress(&compress_);
    created_ = true;
    compress_.dest = &destination_.manager;
    compress_.image_width = static_cast<JDIMENSION>(image.width);
    compress_.image_height = static_cast<JDIMENSION>(image.height);
    compress_.input_components = 3;
    compress_.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress_);
    jpeg_set_quality(&compress_, quality, TRUE);
    jpeg_start_compress(&compress_, TRUE);
    WriteAllRows(image);
    jpeg_finish_compress(&compress_);
    return true;
  }

  const char* Message() const { return trap_.message; }

 private:
  void WriteAllRows(const RgbImage& image) {
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 3;
    while (compress_.next_scanline < compress_.image_height) {
      // libjpeg only reads the rows it is given; its row type is not const.
      JSAMPROW row =
          const_cast<JSAMPROW>(image.pixels.data() + compress_.next_scanline * row_bytes);
      jpeg_write_scanlines(&compress_, &row, 1);
    }
  }

  jpeg_compress_struct compress_{};
  JpegErrorTrap trap_{};
  StringDestination destination_{};
  bool created_ = false;
};

// ---- GIF ----

// The palette: a 6 x 6 x 6 cube of levels 0, 51, ... 255 at indices 0 to 215 (red * 36 +
// green * 6 + blue), and 40 greys at 216 to 255 that split each gap between the cube's own
// greys into 9 even steps, so greys come out 46 steps of about 5.7 from black to white.
constexpr int kCubeStep = 51;
constexpr int kCubeLevels = 6;
constexpr int kGreysPerGap = 8;
constexpr int kGreySteps = (kCubeLevels - 1) * (kGreysPerGap + 1);
constexpr int kFirstExtraGrey = kCubeLevels * kCubeLevels * kCubeLevels;

int CubeIndex(int red_level, int green_level, int blue_level) {
  return (red_level * kCubeLevels + green_level) * kCubeLevels + blue_level;
}

int GreyValue(int step) { return (step * 255 + kGreySteps / 2) / kGreySteps; }

int GreyIndex(int step) {
  const int gap = step / (kGreysPerGap + 1);
  const int within = step % (kGreysPerGap + 1);
  if (within == 0) return CubeIndex(gap, gap, gap);
  return kFirstExtraGrey + gap * kGreysPerGap + within - 1;
}

std::array<GifColorType, 256> MakePalette() {
  std::array<GifColorType, 256> palette{};
  for (int r = 0; r < kCubeLevels; ++r) {
    for (int g = 0; g < kCubeLevels; ++g) {
      for (int b = 0; b < kCubeLevels; ++b) {
        palette[CubeIndex(r, g, b)] = {static_cast<GifByteType>(r * kCubeStep),
                                       static_cast<GifByteType>(g * kCubeStep),
                                       static_cast<GifByteType>(b * kCubeStep)};
      }
    }
  }
  for (int step = 0; step <= kGreySteps; ++step) {
    const auto grey = static_cast<GifByteType>(GreyValue(step));
    palette[GreyIndex(step)] = {grey, grey, grey};
  }
  return palette;
}

int SquaredDistance(int r, int g, int b, int pr, int pg, int pb) {
  return (r - pr) * (r - pr) + (g - pg) * (g - pg) + (b - pb) * (b - pb);
}

// The cube's nearest colour rounds each channel alone; the nearest grey lies next to the
// channels' mean. The nearer of the two is the nearest of the whole palette.
GifPixelType NearestPaletteIndex(int r, int g, int b) {
  const int red_level = (r + kCubeStep / 2) / kCubeStep;
  const int green_level = (g + kCubeStep / 2) / kCubeStep;
  const int blue_level = (b + kCubeStep / 2) / kCubeStep;
  int best_index = CubeIndex(red_level, green_level, blue_level);
  int best_distance = SquaredDistance(r, g, b, red_level * kCubeStep, green_level * kCubeStep,
                                      blue_level * kCubeStep);
  const int mean_step = ((r + g + b) * kGreySteps + 3 * 255 / 2) / (3 * 255);
  for (int step = std::max(0, mean_step - 1); step <= std::min(kGreySteps, mean_step + 1); ++step) {
    const int grey = GreyValue(step);
    const int distance = SquaredDistance(r, g, b, grey, grey, grey);
    if (distance < best_distance) {
      best_distance = distance;
      best_index = GreyIndex(step);
    }
  }
  return static_cast<GifPixelType>(best_index);
}

struct GifMapFreer {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using OwnedColorMap = std::unique_ptr<ColorMapObject, GifMapFreer>;

// Closes without looking at the result: used only when the encoding has already failed.
struct GifAbandoner {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};
using OwnedGif = std::unique_ptr<GifFileType, GifAbandoner>;

// No exception may cross giflib's C frames; a short count makes giflib report a write error.
int AppendToString(GifFileType* gif, const GifByteType* bytes, int length) {
  try {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  } catch (const std::exception&) {
    return 0;
  }
  return length;
}

[[noreturn]] void ThrowGifError(int error) {
  const char* text = GifErrorString(error);
  throw Failure(std::string("cannot encode a GIF: ") +
                (text != nullptr ? text : "giflib error " + std::to_string(error)));
}

std::vector<GifPixelType> PaletteIndices(const RgbImage& image) {
  std::vector<GifPixelType> indices(image.pixels.size() / 3);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    indices[i] =
        NearestPaletteIndex(image.pixels[3 * i], image.pixels[3 * i + 1], image.pixels[3 * i + 2]);
  }
  return indices;
}

}  // namespace

std::string EncodeBmp24(const RgbImage& image) {
  RequireWellFormed(image, "encoding a BMP");
  const std::size_t row_stride = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
  const std::size_t pixel_bytes = row_stride * static_cast<std::size_t>(image.height);
  if (pixel_bytes > std::numeric_limits<std::uint32_t>::max() - kBmpHeadersSize) {
    throw Failure("a picture of " + std::to_string(image.width) + " x " +
                  std::to_string(image.height) + " pixels is too large for a BMP file");
  }
  std::string out;
  out.reserve(kBmpHeadersSize + pixel_bytes);
  // BITMAPFILEHEADER
  out += "BM";
  PutLittleEndian32(out, kBmpHeadersSize + static_cast<std::uint32_t>(pixel_bytes));
  PutLittleEndian32(out, 0);
  PutLittleEndian32(out, kBmpHeadersSize);
  // BITMAPINFOHEADER: a positive height means rows bottom-up; 2835 pixels a metre is 72 dpi.
  PutLittleEndian32(out, 40);
  PutLittleEndian32(out, static_cast<std::uint32_t>(image.width));
  PutLittleEndian32(out, static_cast<std::uint32_t>(image.height));
  PutLittleEndian16(out, 1);
  PutLittleEndian16(out, 24);
  PutLittleEndian32(out, 0);
  PutLittleEndian32(out, static_cast<std::uint32_t>(pixel_bytes));
  PutLittleEndian32(out, 2835);
  PutLittleEndian32(out, 2835);
  PutLittleEndian32(out, 0);
  PutLittleEndian32(out, 0);
  const std::size_t padding = row_stride - static_cast<std::size_t>(image.width) * 3;
  for (int y = image.height - 1; y >= 0; --y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width * 3;
    for (int x = 0; x < image.width; ++x) {
      out.push_back(static_cast<char>(row[3 * x + 2]));
      out.push_back(static_cast<char>(row[3 * x + 1]));
      out.push_back(static_cast<char>(row[3 * x]));
    }
    out.append(padding, '\0');
  }
  return out;
}

std::string EncodeJpeg(const RgbImage& image, int quality) {
  RequireWellFormed(image, "encoding a JPEG");
  if (quality < 1 || quality > 100) {
    throw Failure("JPEG quality " + std::to_string(quality) + " is outside 1 to 100");
  }
  std::string bytes;
  JpegCompression compression(&bytes);
  if (!compression.Run(image, quality)) {
    throw Failure(std::string("cannot encode a JPEG: ") + compression.Message());
  }
  return bytes;
}

std::string EncodeGif(const RgbImage& image) {
  RequireWellFormed(image, "encoding a GIF");
  // The format's sizes are 16-bit fields.
  if (image.width > 0xFFFF || image.height > 0xFFFF) {
    throw Failure("a picture of " + std::to_string(image.width) + " x " +
                  std::to_string(image.height) + " pixels is too large for a GIF file");
  }
  const std::array<GifColorType, 256> palette = MakePalette();
  OwnedColorMap color_map(GifMakeMapObject(static_cast<int>(palette.size()), palette.data()));
  if (!color_map) throw Failure("cannot encode a GIF: no memory for its palette");
  std::vector<GifPixelType> indices = PaletteIndices(image);

  std::string bytes;
  int error = 0;
  OwnedGif gif(EGifOpen(&bytes, AppendToString, &error));
  if (!gif) ThrowGifError(error);
  EGifSetGifVersion(gif.get(), true);
  if (EGifPutScreenDesc(gif.get(), image.width, image.height, 8, 0, color_map.get()) == GIF_ERROR ||
      EGifPutImageDesc(gif.get(), 0, 0, image.width, image.height, false, nullptr) == GIF_ERROR) {
    ThrowGifError(gif->Error);
  }
  for (int y = 0; y < image.height; ++y) {
    GifPixelType* row = indices.data() + static_cast<std::size_t>(y) * image.width;
    if (EGifPutLine(gif.get(), row, image.width) == GIF_ERROR) ThrowGifError(gif->Error);
  }
  // Closing writes the trailer, so its result counts.
  if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) ThrowGifError(error);
  return bytes;
}

}  // namespace velmo::sim
