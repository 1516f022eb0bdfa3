#include "platform/sim/demo/picture_encoding.h"

#include <gtest/gtest.h>

// jpeglib.h uses FILE and size_t without declaring them.
#include <cstdio>
#include <jpeglib.h>
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/failure.h"

namespace velmo::sim {
namespace {

using Colour = std::array<int, 3>;

Colour PixelOf(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

std::string Describe(const Colour& colour) {
  return "(" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " +
         std::to_string(colour[2]) + ")";
}

int MaxChannelDifference(const Colour& a, const Colour& b) {
  int most = 0;
  for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

// Every pixel different from its neighbours in every channel.
RgbImage Pattern(int width, int height) {
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 40 + y));
      image.pixels.push_back(static_cast<std::uint8_t>(200 - y * 30));
      image.pixels.push_back(static_cast<std::uint8_t>(17 + x * y * 3));
    }
  }
  return image;
}

// A smooth picture, the kind JPEG keeps close.
RgbImage Gradient(int width, int height) {
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(40 + 160 * x / (width - 1)));
      image.pixels.push_back(static_cast<std::uint8_t>(220 - 150 * y / (height - 1)));
      image.pixels.push_back(static_cast<std::uint8_t>(90 + 60 * (x + y) / (width + height)));
    }
  }
  return image;
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// ---- BMP ----

class Bmp24Test : public testing::TestWithParam<int> {};

TEST_P(Bmp24Test, HeadersDescribeABottomUpPaddedPicture) {
  const int width = GetParam();
  const int height = 3;
  const std::string bytes = EncodeBmp24(Pattern(width, height));
  const std::uint32_t row_stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  ASSERT_EQ(bytes.size(), 54 + row_stride * height);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(LittleEndian(bytes, 2, 4), bytes.size()) << "file size";
  EXPECT_EQ(LittleEndian(bytes, 10, 4), 54u) << "offset of the pixels";
  EXPECT_EQ(LittleEndian(bytes, 14, 4), 40u) << "BITMAPINFOHEADER size";
  EXPECT_EQ(LittleEndian(bytes, 18, 4), static_cast<std::uint32_t>(width)) << "width";
  EXPECT_EQ(LittleEndian(bytes, 22, 4), static_cast<std::uint32_t>(height))
      << "height, positive for bottom-up";
  EXPECT_EQ(LittleEndian(bytes, 26, 2), 1u) << "planes";
  EXPECT_EQ(LittleEndian(bytes, 28, 2), 24u) << "bits a pixel";
  EXPECT_EQ(LittleEndian(bytes, 30, 4), 0u) << "compression (BI_RGB)";
  EXPECT_EQ(LittleEndian(bytes, 34, 4), row_stride * height) << "image size";
  EXPECT_EQ(LittleEndian(bytes, 46, 4), 0u) << "colours used";
}

TEST_P(Bmp24Test, PixelsAreBlueGreenRedFromTheBottomRowUpWithZeroPadding) {
  const int width = GetParam();
  const int height = 3;
  const RgbImage image = Pattern(width, height);
  const std::string bytes = EncodeBmp24(image);
  const std::size_t row_stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = 54 + (height - 1 - y) * row_stride;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = row + 3 * static_cast<std::size_t>(x);
      const Colour stored{static_cast<std::uint8_t>(bytes[at + 2]),
                          static_cast<std::uint8_t>(bytes[at + 1]),
                          static_cast<std::uint8_t>(bytes[at])};
      EXPECT_EQ(stored, PixelOf(image, x, y))
          << "pixel (" << x << ", " << y << "): expected " << Describe(PixelOf(image, x, y))
          << ", got " << Describe(stored);
    }
    for (std::size_t pad = row + 3 * static_cast<std::size_t>(width); pad < row + row_stride;
         ++pad) {
      EXPECT_EQ(bytes[pad], '\0') << "padding byte " << pad << " of row " << y;
    }
  }
}

// Widths 1 to 4 need every amount of padding, 3 to 0 bytes.
INSTANTIATE_TEST_SUITE_P(Widths, Bmp24Test, testing::Values(1, 2, 3, 4, 5));

// ---- JPEG ----

struct JpegErrorJump {
  jpeg_error_mgr manager;  // first, so the library's pointer to it also points here
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnJpegError(j_common_ptr common) {
  auto* trap = reinterpret_cast<JpegErrorJump*>(common->err);
  (*common->err->format_message)(common, trap->message);
  std::longjmp(trap->jump, 1);
}

class JpegDecompression {
 public:
  JpegDecompression() {
    decompress_.err = jpeg_std_error(&trap_.manager);
    trap_.manager.error_exit = JumpOnJpegError;
  }
  JpegDecompression(const JpegDecompression&) = delete;
  JpegDecompression& operator=(const JpegDecompression&) = delete;
  ~JpegDecompression() {
    if (created_) jpeg_destroy_decompress(&decompress_);
  }

  // Every libjpeg call of the decoding; a libjpeg error longjmps back to the setjmp here, so
  // the function holds only trivially destructible locals.
  bool Run(const std::string& bytes, RgbImage* out) {
    if (setjmp(trap_.jump)) return false;
    jpeg_create_decompress(&decompress_);
    created_ = true;
    jpeg_mem_src(&decompress_, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decompress_, TRUE);
    decompress_.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompress_);
    out->width = static_cast<int>(decompress_.output_width);
    out->height = static_cast<int>(decompress_.output_height);
    out->pixels.resize(static_cast<std::size_t>(out->width) * out->height * 3);
    ReadRows(out);
    jpeg_finish_decompress(&decompress_);
    return true;
  }

  const char* Message() const { return trap_.message; }

 private:
  void ReadRows(RgbImage* out) {
    while (decompress_.output_scanline < decompress_.output_height) {
      JSAMPROW row = out->pixels.data() +
                     static_cast<std::size_t>(decompress_.output_scanline) * out->width * 3;
      jpeg_read_scanlines(&decompress_, &row, 1);
    }
  }

  jpeg_decompress_struct decompress_{};
  JpegErrorJump trap_{};
  bool created_ = false;
};

RgbImage DecodeJpeg(const std::string& bytes) {
  RgbImage image;
  JpegDecompression decompression;
  if (!decompression.Run(bytes, &image)) {
    throw std::runtime_error(std::string("libjpeg cannot decode it: ") + decompression.Message());
  }
  return image;
}

TEST(JpegEncodingTest, DecodesToThePictureSizeWithCloseColours) {
  const RgbImage image = Gradient(64, 48);
  const RgbImage decoded = DecodeJpeg(EncodeJpeg(image, 90));
  ASSERT_EQ(decoded.width, 64);
  ASSERT_EQ(decoded.height, 48);
  long total_difference = 0;
  int worst = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const int difference = std::abs(int{image.pixels[i]} - int{decoded.pixels[i]});
    total_difference += difference;
    worst = std::max(worst, difference);
  }
  const double mean = static_cast<double>(total_difference) / image.pixels.size();
  EXPECT_LE(mean, 2.0) << "expected a mean channel difference of at most 2, got " << mean;
  EXPECT_LE(worst, 16) << "expected no channel off by more than 16, got " << worst;
}

TEST(JpegEncodingTest, StartsAndEndsWithTheJpegMarkers) {
  const std::string bytes = EncodeJpeg(Pattern(9, 7), 85);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8") << "start of image";
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9") << "end of image";
}

TEST(JpegEncodingTest, LargePictureDecodesToItsSize) {
  const std::string bytes = EncodeJpeg(Pattern(640, 480), 85);
  ASSERT_GT(bytes.size(), 16384u) << "expected more bytes than one output chunk holds";
  const RgbImage decoded = DecodeJpeg(bytes);
  EXPECT_EQ(decoded.width, 640);
  EXPECT_EQ(decoded.height, 480);
}

TEST(JpegEncodingTest, RefusesAQualityOutsideOneToHundred) {
  for (int quality : {0, 101, -5}) {
    EXPECT_THROW(EncodeJpeg(Pattern(4, 4), quality), Failure) << "quality " << quality;
  }
}

TEST(JpegEncodingTest, LibjpegsOwnErrorBecomesAFailure) {
  // Wider than the 65500 pixels libjpeg takes, so the library itself stops the encoding.
  const RgbImage too_wide{70000, 1, std::vector<std::uint8_t>(70000 * 3)};
  try {
    EncodeJpeg(too_wide, 85);
    FAIL() << "expected a Failure, got none";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find("65500"), std::string::npos)
        << "expected libjpeg's message about its 65500-pixel limit, got: " << failure.what();
  }
}

// ---- GIF ----

struct MemoryReader {
  const std::string* bytes;
  std::size_t position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t count =
      std::min(static_cast<std::size_t>(length), reader->bytes->size() - reader->position);
  std::memcpy(into, reader->bytes->data() + reader->position, count);
  reader->position += count;
  return static_cast<int>(count);
}

struct GifDecodeCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

struct DecodedGif {
  RgbImage image;
  std::vector<Colour> palette;
};

DecodedGif DecodeGif(const std::string& bytes) {
  MemoryReader reader{&bytes, 0};
  int error = 0;
  std::unique_ptr<GifFileType, GifDecodeCloser> gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif)
    throw std::runtime_error(std::string("giflib cannot open it: ") + GifErrorString(error));
  if (DGifSlurp(gif.get()) == GIF_ERROR || gif->ImageCount < 1) {
    throw std::runtime_error(std::string("giflib cannot read it: ") + GifErrorString(gif->Error));
  }
  const SavedImage& frame = gif->SavedImages[0];
  const ColorMapObject* map =
      frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
  if (map == nullptr) throw std::runtime_error("the GIF has no colour map");
  DecodedGif decoded;
  for (int i = 0; i < map->ColorCount; ++i) {
    decoded.palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  }
  decoded.image = {frame.ImageDesc.Width, frame.ImageDesc.Height, {}};
  const int count = frame.ImageDesc.Width * frame.ImageDesc.Height;
  for (int i = 0; i < count; ++i) {
    const Colour& colour = decoded.palette.at(frame.RasterBits[i]);
    decoded.image.pixels.insert(decoded.image.pixels.end(), colour.begin(), colour.end());
  }
  return decoded;
}

int SquaredDistance(const Colour& a, const Colour& b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

struct GifColourCase {
  const char* name;
  Colour colour;
  int tolerance;  // largest channel difference after the palette
};

// Cube colours come back exactly; greys within half a grey step; any colour within half a
// cube step.
const GifColourCase kGifColours[] = {
    {"Black", {0, 0, 0}, 0},
    {"White", {255, 255, 255}, 0},
    {"Red", {255, 0, 0}, 0},
    {"CubeBlue", {0, 51, 102}, 0},
    {"Crimson", {204, 0, 51}, 0},
    {"MidGrey", {128, 128, 128}, 3},
    {"DarkGrey", {17, 17, 17}, 3},
    {"LightGrey", {240, 240, 240}, 3},
    {"Sky", {100, 150, 200}, 25},
    {"Leaf", {12, 240, 77}, 25},
    {"AlmostGrey", {120, 124, 118}, 25},
};

RgbImage ColourBars() {
  constexpr int kBarWidth = 3;
  constexpr int kHeight = 2;
  const int count = static_cast<int>(std::size(kGifColours));
  RgbImage image{count * kBarWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Colour& colour = kGifColours[x / kBarWidth].colour;
      for (int channel : colour) image.pixels.push_back(static_cast<std::uint8_t>(channel));
    }
  }
  return image;
}

TEST(GifEncodingTest, IsAGif89aOfThePictureSize) {
  const std::string bytes = EncodeGif(Pattern(13, 9));
  EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
  const DecodedGif decoded = DecodeGif(bytes);
  EXPECT_EQ(decoded.image.width, 13);
  EXPECT_EQ(decoded.image.height, 9);
  EXPECT_EQ(decoded.palette.size(), 256u);
}

TEST(GifEncodingTest, EachPixelTakesItsNearestPaletteColour) {
  const RgbImage image = Pattern(40, 9);
  const DecodedGif decoded = DecodeGif(EncodeGif(image));
  ASSERT_EQ(decoded.image.pixels.size(), image.pixels.size());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Colour original = PixelOf(image, x, y);
      int nearest = SquaredDistance(original, decoded.palette[0]);
      for (const Colour& entry : decoded.palette) {
        nearest = std::min(nearest, SquaredDistance(original, entry));
      }
      const Colour got = PixelOf(decoded.image, x, y);
      ASSERT_EQ(SquaredDistance(original, got), nearest)
          << "pixel (" << x << ", " << y << ") " << Describe(original) << ": expected a colour "
          << nearest << " away, got " << Describe(got);
    }
  }
}

TEST(GifEncodingTest, ColoursComeBackWithinThePalettesReach) {
  const RgbImage image = ColourBars();
  const DecodedGif decoded = DecodeGif(EncodeGif(image));
  for (std::size_t bar = 0; bar < std::size(kGifColours); ++bar) {
    const GifColourCase& c = kGifColours[bar];
    const Colour got = PixelOf(decoded.image, static_cast<int>(bar) * 3 + 1, 1);
    EXPECT_LE(MaxChannelDifference(got, c.colour), c.tolerance)
        << c.name << ": expected " << Describe(c.colour) << " within " << c.tolerance << ", got "
        << Describe(got);
  }
}

TEST(GifEncodingTest, RefusesAPictureWiderThanTheFormatAllows) {
  EXPECT_THROW(EncodeGif(RgbImage{65536, 1, std::vector<std::uint8_t>(65536 * 3)}), Failure);
}

// ---- All encoders ----

TEST(PictureEncodingTest, EveryEncoderRefusesAMalformedPicture) {
  const RgbImage empty{0, 0, {}};
  RgbImage short_buffer = Pattern(4, 4);
  short_buffer.pixels.pop_back();
  for (const RgbImage& image : {empty, short_buffer}) {
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    EXPECT_THROW(EncodeBmp24(image), Failure) << "BMP of " << size;
    EXPECT_THROW(EncodeJpeg(image, 85), Failure) << "JPEG of " << size;
    EXPECT_THROW(EncodeGif(image), Failure) << "GIF of " << size;
  }
}

}  // namespace
}  // namespace velmo::sim
