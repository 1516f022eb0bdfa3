// A JPEG decoded only in a window gives exactly the pixels of the whole decode there, for every
// sampling, colour space and scan order, and damage outside the window still fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/failure.h"
#include "jpeg_test_encoder.h"
#include "platform/sim/pictures/jpeg_decoder.h"

namespace velmo::sim {
namespace {

using picture_test::JpegRecipe;

struct JpegKind {
  std::string name;
  J_COLOR_SPACE input;
  J_COLOR_SPACE stored;
  bool progressive;
  int luma_h;
  int luma_v;
};

// Noise, so that every pixel differs from its neighbours and a shifted window shows.
JpegRecipe NoisyRecipe(const JpegKind& kind, int width, int height) {
  JpegRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.input = kind.input;
  recipe.stored = kind.stored;
  recipe.progressive = kind.progressive;
  recipe.luma_h_factor = kind.luma_h;
  recipe.luma_v_factor = kind.luma_v;
  const int components = kind.input == JCS_GRAYSCALE ? 1 : kind.input == JCS_CMYK ? 4 : 3;
  std::uint32_t state = 777;
  for (int i = 0; i < width * height * components; ++i) {
    state = state * 1103515245u + 12345u;
    recipe.samples.push_back(static_cast<std::uint8_t>(state >> 24));
  }
  return recipe;
}

const JpegKind kKinds[] = {
    {"Baseline444", JCS_RGB, JCS_YCbCr, false, 1, 1},
    {"Baseline420", JCS_RGB, JCS_YCbCr, false, 2, 2},
    {"Baseline422", JCS_RGB, JCS_YCbCr, false, 2, 1},
    {"Baseline440", JCS_RGB, JCS_YCbCr, false, 1, 2},
    {"Progressive420", JCS_RGB, JCS_YCbCr, true, 2, 2},
    {"Grayscale", JCS_GRAYSCALE, JCS_GRAYSCALE, false, 1, 1},
    {"Ycck", JCS_CMYK, JCS_YCCK, false, 2, 2},
};

// The picture is 101 x 77: no side a multiple of any block size.
constexpr int kWidth = 101;
constexpr int kHeight = 77;

const PictureWindow kWindows[] = {
    {0, 0, kWidth, kHeight},    // all of it
    {13, 7, 41, 29},            // odd offsets inside blocks
    {16, 16, 32, 32},           // on block edges
    {0, 0, 1, 1},               // the first pixel
    {kWidth - 1, kHeight - 1, 1, 1},  // the last pixel
    {0, 30, kWidth, 17},        // whole rows from the middle
    {50, 0, 17, kHeight},       // whole columns from the middle
    {kWidth - 9, 3, 9, kHeight - 3},  // up to the right and bottom edges
    {15, 15, 2, 2},             // straddling a 16-pixel block corner
};

class JpegWindow : public ::testing::TestWithParam<JpegKind> {};

TEST_P(JpegWindow, GivesThePixelsOfTheWholeDecodeThere) {
  const std::string file = picture_test::EncodeJpeg(NoisyRecipe(GetParam(), kWidth, kHeight));
  const RgbImage whole = DecodeJpeg(file);
  for (const PictureWindow& window : kWindows) {
    const PicturePart part = DecodeJpeg(file, [&](PictureSize) { return window; });
    EXPECT_EQ(part.size.width, kWidth);
    EXPECT_EQ(part.size.height, kHeight);
    EXPECT_EQ(part.window, window);
    ASSERT_EQ(part.pixels.width, window.width);
    ASSERT_EQ(part.pixels.height, window.height);
    ASSERT_EQ(part.pixels.pixels.size(), static_cast<std::size_t>(window.width) * window.height * 3);
    int differing = 0;
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width * 3; ++x) {
        const std::size_t at_whole = (static_cast<std::size_t>(y + window.top) * kWidth + window.left) * 3 + x;
        const std::size_t at_part = static_cast<std::size_t>(y) * window.width * 3 + x;
        if (whole.pixels[at_whole] != part.pixels.pixels[at_part]) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "window " << window.width << " x " << window.height << " at " << window.left
                            << ", " << window.top << ": expected the whole decode's samples, " << differing
                            << " differ";
  }
}

TEST_P(JpegWindow, AnEmptyWindowKeepsNothingButReadsTheFile) {
  const std::string file = picture_test::EncodeJpeg(NoisyRecipe(GetParam(), kWidth, kHeight));
  const PicturePart part = DecodeJpeg(file, [](PictureSize) { return PictureWindow{}; });
  EXPECT_EQ(part.size.width, kWidth);
  EXPECT_EQ(part.pixels.pixels.size(), 0u);
  const std::string cut = file.substr(0, file.size() - 40);
  EXPECT_THROW(DecodeJpeg(cut, [](PictureSize) { return PictureWindow{}; }), Failure);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegWindow, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return info.param.name; });

// Damage in the last rows, or in the first, fails a decode whose window lies far from it.
struct FarDamage {
  std::string name;
  bool progressive;
  double damaged_at;  // where in the compressed data, from 0 (start) to 1 (end)
  PictureWindow window;
};

const FarDamage kFarDamages[] = {
    {"BottomRowsWindowAtTop", false, 0.95, {0, 0, 64, 8}},
    {"BottomRowsWindowInMiddle", false, 0.95, {100, 100, 20, 20}},
    {"TopRowsWindowAtBottom", false, 0.05, {0, 200, 64, 56}},
    {"ProgressiveBottomRowsWindowAtTop", true, 0.97, {0, 0, 64, 8}},
};

class JpegFarDamage : public ::testing::TestWithParam<FarDamage> {};

TEST_P(JpegFarDamage, StillFails) {
  JpegKind kind{"", JCS_RGB, JCS_YCbCr, GetParam().progressive, 2, 2};
  std::string file = picture_test::EncodeJpeg(NoisyRecipe(kind, 256, 256));
  ASSERT_NO_THROW(DecodeJpeg(file, [&](PictureSize) { return GetParam().window; }));
  const std::size_t data = picture_test::MarkerAt(file, 0xDA) + 20;
  const auto at = data + static_cast<std::size_t>((file.size() - data) * GetParam().damaged_at);
  file.replace(at, 40, std::string(40, '\xFF'));
  EXPECT_THROW(DecodeJpeg(file), Failure) << "the damage itself must be found by a whole decode";
  EXPECT_THROW(DecodeJpeg(file, [&](PictureSize) { return GetParam().window; }), Failure);
}

TEST(JpegFarDamageCut, AFileCutInItsLastRowsFailsForAWindowAtTheTop) {
  JpegKind kind{"", JCS_RGB, JCS_YCbCr, false, 2, 2};
  const std::string file = picture_test::EncodeJpeg(NoisyRecipe(kind, 256, 256));
  for (const std::size_t cut : {std::size_t{2}, std::size_t{300}, file.size() / 10}) {
    EXPECT_THROW(DecodeJpeg(file.substr(0, file.size() - cut), [](PictureSize) { return PictureWindow{0, 0, 16, 16}; }),
                 Failure)
        << "cut by " << cut << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Places, JpegFarDamage, ::testing::ValuesIn(kFarDamages),
                         [](const auto& info) { return info.param.name; });

TEST(JpegWindowChoice, IsAskedWithTheSizeFromTheHeaderAndOutsideThePictureIsAFailure) {
  JpegKind kind{"", JCS_RGB, JCS_YCbCr, false, 1, 1};
  const std::string file = picture_test::EncodeJpeg(NoisyRecipe(kind, 40, 30));
  PictureSize asked;
  DecodeJpeg(file, [&](PictureSize size) {
    asked = size;
    return PictureWindow{0, 0, 1, 1};
  });
  EXPECT_EQ(asked.width, 40);
  EXPECT_EQ(asked.height, 30);
  EXPECT_THROW(DecodeJpeg(file, [](PictureSize) { return PictureWindow{30, 0, 11, 5}; }), Failure);
  EXPECT_THROW(DecodeJpeg(file, [](PictureSize) { return PictureWindow{-1, 0, 5, 5}; }), Failure);
}

}  // namespace
}  // namespace velmo::sim
