// BMP and GIF pictures decoded only in a window give exactly the whole decode's pixels there, and a
// fault outside the window still fails the file; every kind's size limits are checked from its
// header first.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bmp_test_builder.h"
#include "core/failure.h"
#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/pictures/picture_decoding.h"

namespace velmo::sim {
namespace {

using picture_test::BmpRecipe;

constexpr int kWidth = 37;
constexpr int kHeight = 23;

std::vector<std::uint8_t> Noise(std::size_t count, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes.push_back(static_cast<std::uint8_t>(seed >> 24));
  }
  return bytes;
}

// Rows of random bytes; with a palette, every index masked to the palette's size.
BmpRecipe NoisyBmp(int bits, std::int32_t signed_height, std::string palette) {
  BmpRecipe recipe;
  recipe.width = kWidth;
  recipe.height = signed_height;
  recipe.bits = static_cast<std::uint16_t>(bits);
  recipe.palette = palette;
  recipe.colours_used = static_cast<std::uint32_t>(palette.size());
  const std::size_t stride = (static_cast<std::size_t>(kWidth) * bits + 31) / 32 * 4;
  recipe.pixels = Noise(stride * kHeight, 99);
  if (bits == 4) {
    for (std::uint8_t& byte : recipe.pixels) byte &= 0x77;  // indices 0 to 7
  }
  return recipe;
}

// RLE8 rows of runs and absolute runs over an 8-colour palette.
BmpRecipe NoisyRle8() {
  BmpRecipe recipe;
  recipe.width = kWidth;
  recipe.height = kHeight;
  recipe.bits = 8;
  recipe.compression = 1;
  recipe.palette = "KWRGBYCM";
  recipe.colours_used = 8;
  const std::vector<std::uint8_t> noise = Noise(kWidth * kHeight, 5);
  for (int y = 0; y < kHeight; ++y) {
    recipe.pixels.insert(recipe.pixels.end(), {7, static_cast<std::uint8_t>(noise[y] % 8)});
    recipe.pixels.insert(recipe.pixels.end(), {0, 30});
    for (int x = 0; x < 30; ++x) recipe.pixels.push_back(noise[y * kWidth + x] % 8);
    recipe.pixels.insert(recipe.pixels.end(), {0, 0});
  }
  recipe.pixels.insert(recipe.pixels.end(), {0, 1});
  return recipe;
}

RgbImage NoisyImage(int width, int height) {
  RgbImage image{width, height, Noise(static_cast<std::size_t>(width) * height * 3, 3)};
  // Few colours, so that the GIF encoder keeps them all.
  for (std::uint8_t& sample : image.pixels) sample &= 0xC0;
  return image;
}

// The same file with its first frame marked interlaced: its rows then come in four passes.
std::string MarkedInterlaced(std::string gif) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(gif.at(at)); };
  std::size_t at = 13;
  if ((byte(10) & 0x80) != 0) at += 3u << ((byte(10) & 0x07) + 1);
  while (byte(at) == 0x21) {  // extensions: label, then sized blocks up to an empty one
    at += 2;
    while (byte(at) != 0) at += byte(at) + 1u;
    ++at;
  }
  if (byte(at) != 0x2C) throw std::invalid_argument("no image descriptor where expected");
  gif[at + 9] = static_cast<char>(byte(at + 9) | 0x40);
  return gif;
}

struct WindowedKind {
  std::string name;
  std::string (*file)();
};

const WindowedKind kKinds[] = {
    {"Bmp24BottomUp", [] { return picture_test::BuildBmp(NoisyBmp(24, kHeight, "")); }},
    {"Bmp24TopDown", [] { return picture_test::BuildBmp(NoisyBmp(24, -kHeight, "")); }},
    {"Bmp16", [] { return picture_test::BuildBmp(NoisyBmp(16, kHeight, "")); }},
    {"Bmp32", [] { return picture_test::BuildBmp(NoisyBmp(32, kHeight, "")); }},
    {"Bmp4", [] { return picture_test::BuildBmp(NoisyBmp(4, kHeight, "KWRGBYCM")); }},
    {"Bmp1", [] { return picture_test::BuildBmp(NoisyBmp(1, kHeight, "RB")); }},
    {"BmpRle8", [] { return picture_test::BuildBmp(NoisyRle8()); }},
    {"Gif", [] { return EncodeGif(NoisyImage(kWidth, kHeight)); }},
    {"GifInterlaced", [] { return MarkedInterlaced(EncodeGif(NoisyImage(kWidth, kHeight))); }},
};

const PictureWindow kWindows[] = {
    {0, 0, kWidth, kHeight}, {5, 3, 17, 11}, {0, 0, 1, 1}, {kWidth - 1, kHeight - 1, 1, 1},
    {3, 0, 9, kHeight},      {0, 7, kWidth, 1}, {kWidth - 13, kHeight - 5, 13, 5},
};

class PictureWindowKinds : public ::testing::TestWithParam<WindowedKind> {};

TEST_P(PictureWindowKinds, GiveThePixelsOfTheWholeDecodeThere) {
  const std::string file = GetParam().file();
  const RgbImage whole = DecodePicture(file);
  ASSERT_EQ(whole.width, kWidth);
  ASSERT_EQ(whole.height, kHeight);
  for (const PictureWindow& window : kWindows) {
    const PicturePart part = DecodePicture(file, [&](PictureSize) { return window; });
    EXPECT_EQ(part.size.width, kWidth);
    EXPECT_EQ(part.size.height, kHeight);
    ASSERT_EQ(part.pixels.width, window.width);
    ASSERT_EQ(part.pixels.height, window.height);
    ASSERT_EQ(part.pixels.pixels.size(), static_cast<std::size_t>(window.width) * window.height * 3);
    for (int y = 0; y < window.height; ++y) {
      const auto* expected = &whole.pixels[(static_cast<std::size_t>(y + window.top) * kWidth + window.left) * 3];
      const auto* got = &part.pixels.pixels[static_cast<std::size_t>(y) * window.width * 3];
      ASSERT_TRUE(std::equal(got, got + window.width * 3, expected))
          << "row " << y << " of the window " << window.width << " x " << window.height << " at " << window.left
          << ", " << window.top << " differs from the whole decode";
    }
  }
}

TEST_P(PictureWindowKinds, AnEmptyWindowKeepsNoPixels) {
  const PicturePart part = DecodePicture(GetParam().file(), [](PictureSize) { return PictureWindow{}; });
  EXPECT_EQ(part.size.width, kWidth);
  EXPECT_TRUE(part.pixels.pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureWindowKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return info.param.name; });

// Each file is sound but for one fault far from the window at the top-left corner.
const WindowedKind kFarFaults[] = {
    {"BmpIndexBeyondThePaletteInTheLastStoredRow",
     [] {
       BmpRecipe recipe = NoisyBmp(4, -kHeight, "KWRGBYCM");
       recipe.pixels[recipe.pixels.size() - 4] = 0x0F;
       return picture_test::BuildBmp(recipe);
     }},
    {"BmpCutInTheRowsBelow",
     [] {
       const std::string file = picture_test::BuildBmp(NoisyBmp(24, -kHeight, ""));
       return file.substr(0, file.size() - 200);
     }},
    {"BmpRleIndexBeyondThePaletteBelow",
     [] {
       BmpRecipe recipe = NoisyRle8();
       recipe.pixels[recipe.pixels.size() - 10] = 200;
       return picture_test::BuildBmp(recipe);
     }},
    {"GifCutInTheRowsBelow",
     [] {
       const std::string file = EncodeGif(NoisyImage(kWidth, kHeight));
       return file.substr(0, file.size() - 60);
     }},
};

class PictureFarFaults : public ::testing::TestWithParam<WindowedKind> {};

TEST_P(PictureFarFaults, FailAWindowAtTheTopLeftAsTheWholeDecode) {
  const std::string file = GetParam().file();
  EXPECT_THROW(DecodePicture(file), Failure) << "the fault itself must fail a whole decode";
  EXPECT_THROW(DecodePicture(file, [](PictureSize) { return PictureWindow{0, 0, 4, 2}; }), Failure);
}

INSTANTIATE_TEST_SUITE_P(Faults, PictureFarFaults, ::testing::ValuesIn(kFarFaults),
                         [](const auto& info) { return info.param.name; });

// A two-colour BMP of that size, all of it the first colour: one bit a pixel, so that even
// 128,000,000 pixels take only 16 MB.
std::string PlainBmp(std::int32_t width, std::int32_t height) {
  BmpRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.bits = 1;
  recipe.palette = "KW";
  recipe.colours_used = 2;
  const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  recipe.pixels.assign(stride * static_cast<std::size_t>(height), 0);
  return picture_test::BuildBmp(recipe);
}

// A 24-bit BMP whose header claims that size, with the pixels of a small picture behind it.
std::string BmpHeaderClaiming(std::int32_t width, std::int32_t height) {
  BmpRecipe recipe = NoisyBmp(24, kHeight, "");
  recipe.width = width;
  recipe.height = height;
  return picture_test::BuildBmp(recipe);
}

RgbImage GreyImage(int width, int height) {
  return RgbImage{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 0x80)};
}

// The size limits come from the header, before any part is chosen or any pixel decoded: at most
// 32768 pixels on a side and 128,000,000 pixels in all. A picture just inside them is decoded.
struct HeaderSize {
  std::string name;
  std::string (*file)();
  int width;  // as the header gives them
  int height;
  bool accepted;
};

const HeaderSize kHeaderSizes[] = {
    {"BmpFortyThousandWide", [] { return BmpHeaderClaiming(40000, kHeight); }, 40000, kHeight, false},
    {"BmpTwelveThousandSquare",
     [] {
       BmpRecipe recipe = NoisyBmp(24, 12000, "");
       recipe.width = 12000;
       return picture_test::BuildBmp(recipe);
     },
     12000, 12000, false},
    {"JpegFortyThousandWide",
     [] {
       RgbImage image{64, 64, Noise(64 * 64 * 3, 1)};
       std::string file = EncodeJpeg(image, 90);
       const std::size_t frame = file.find("\xFF\xC0");
       file[frame + 7] = static_cast<char>(40000 >> 8);
       file[frame + 8] = static_cast<char>(40000 & 0xFF);
       return file;
     },
     40000, 64, false},
    {"BmpExactly32768Wide", [] { return PlainBmp(32768, 2); }, 32768, 2, true},
    {"Bmp32769Wide", [] { return BmpHeaderClaiming(32769, 2); }, 32769, 2, false},
    {"BmpExactly32768High", [] { return PlainBmp(2, 32768); }, 2, 32768, true},
    {"Bmp32769High", [] { return BmpHeaderClaiming(2, 32769); }, 2, 32769, false},
    {"BmpExactly128MillionPixels", [] { return PlainBmp(32000, 4000); }, 32000, 4000, true},
    {"BmpTwoPixelsOver128Million", [] { return BmpHeaderClaiming(5213, 24554); }, 5213, 24554, false},
    {"JpegExactly32768Wide", [] { return EncodeJpeg(GreyImage(32768, 1), 90); }, 32768, 1, true},
    {"Jpeg32769Wide", [] { return EncodeJpeg(GreyImage(32769, 1), 90); }, 32769, 1, false},
    {"JpegExactly32768High", [] { return EncodeJpeg(GreyImage(1, 32768), 90); }, 1, 32768, true},
    {"GifExactly32768Wide", [] { return EncodeGif(GreyImage(32768, 1)); }, 32768, 1, true},
    {"Gif32769Wide", [] { return EncodeGif(GreyImage(32769, 1)); }, 32769, 1, false},
    {"GifExactly32768High", [] { return EncodeGif(GreyImage(1, 32768)); }, 1, 32768, true},
    {"Gif32769High", [] { return EncodeGif(GreyImage(1, 32769)); }, 1, 32769, false},
};

class PictureHeaderSizes : public ::testing::TestWithParam<HeaderSize> {};

TEST_P(PictureHeaderSizes, AreCheckedBeforeAnyPartIsChosen) {
  const HeaderSize& size = GetParam();
  std::optional<PictureSize> asked;
  const auto choose = [&](PictureSize picture) {
    asked = picture;
    return PictureWindow{0, 0, 1, 1};
  };
  if (!size.accepted) {
    EXPECT_THROW(DecodePicture(size.file(), choose), Failure);
    EXPECT_FALSE(asked) << "the part to keep was asked for before the size limits failed the file";
    return;
  }
  const PicturePart part = DecodePicture(size.file(), choose);
  ASSERT_TRUE(asked) << "no part was asked for";
  EXPECT_EQ(asked->width, size.width);
  EXPECT_EQ(asked->height, size.height);
  EXPECT_EQ(part.pixels.width, 1);
  EXPECT_EQ(part.pixels.height, 1);
}

INSTANTIATE_TEST_SUITE_P(Headers, PictureHeaderSizes, ::testing::ValuesIn(kHeaderSizes),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmo::sim
