// BMP files built byte by byte decode to the pixels they describe, and damaged ones are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_test_builder.h"
#include "core/failure.h"
#include "picture_drawing.h"
#include "platform/sim/pictures/picture_decoding.h"

namespace velmo::sim {
namespace {

using picture_test::BmpRecipe;
using picture_test::BuildBmp;
using picture_test::LooksLike;

struct BmpCase {
  std::string name;
  BmpRecipe recipe;
  std::vector<std::string> expected;
};

class BmpDecoding : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpDecoding, GivesTheStoredPixels) {
  EXPECT_TRUE(LooksLike(DecodePicture(BuildBmp(GetParam().recipe)), GetParam().expected));
}

// Palettes start with W (index 0) where the picture has unwritten pixels, so black there shows
// they were left black rather than painted with entry 0.
const BmpCase kBmpCases[] = {
    {"OneBitRowsArePaddedAndStoredBottomUp",
     {.width = 10, .height = 2, .bits = 1, .palette = "KW",
      .pixels = {0x00, 0x80, 0, 0, 0xAA, 0xC0, 0, 0}},
     {"WKWKWKWKWW", "KKKKKKKKWK"}},
    {"FourBitUsesAShortPalette",
     {.width = 3, .height = 2, .bits = 4, .colours_used = 3, .palette = "RGB",
      .pixels = {0x22, 0x00, 0, 0, 0x01, 0x20, 0, 0}},
     {"RGB", "BBR"}},
    {"EightBitIndexesThePalette",
     {.width = 5, .height = 2, .bits = 8, .colours_used = 4, .palette = "KWYC",
      .pixels = {3, 3, 3, 2, 1, 0, 0, 0, 2, 3, 1, 0, 2, 0, 0, 0}},
     {"YCWKY", "CCCYW"}},
    {"TwentyFourBitIsBlueGreenRed",
     {.width = 2, .height = 2, .bits = 24,
      .pixels = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}},
     {"RG", "BW"}},
    {"LastRowMayLackItsPadding",
     {.width = 1, .height = 2, .bits = 24, .pixels = {0, 0xFF, 0, 0, 0xFF, 0, 0}},
     {"B", "G"}},
    {"ThirtyTwoBitIgnoresTheFourthByte",
     {.width = 2, .height = 1, .bits = 32, .pixels = {0, 0xFF, 0xFF, 0x7F, 0xFF, 0, 0xFF, 0x12}},
     {"YM"}},
    {"SixteenBitIsFiveFiveFiveWithTheTopBitIgnored",
     {.width = 4, .height = 1, .bits = 16,
      .pixels = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x80, 0xFF, 0x7F}},
     {"RGBW"}},
    {"SixteenBitFieldsFollowTheInfoHeader",
     {.width = 2, .height = 1, .bits = 16, .compression = 3,
      .masks = {0xF800, 0x07E0, 0x001F}, .pixels = {0x00, 0xF8, 0xFF, 0x07}},
     {"RC"}},
    {"ThirtyTwoBitFieldsInsideTheV4Header",
     {.header_size = 108, .width = 2, .height = 1, .bits = 32, .compression = 3,
      .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
      .pixels = {0xFF, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
     {"oY"}},
    {"PaletteFollowsTheV5Header",
     {.header_size = 124, .width = 3, .height = 1, .bits = 8, .colours_used = 2,
      .palette = "pn", .pixels = {0, 1, 0, 0}},
     {"pnp"}},
    {"CoreHeaderHasAFullPaletteOfTriples",
     {.header_size = 12, .width = 3, .height = 1, .bits = 4, .palette = "KWRGBYCMopngKWRG",
      .pixels = {0x89, 0xB0, 0, 0}},
     {"opg"}},
    {"NegativeHeightMeansTopDown",
     {.width = 2, .height = -2, .bits = 24,
      .pixels = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0}},
     {"RG", "BW"}},
    {"Rle8RunsAbsoluteRunsDeltasAndEnds",
     {.width = 6, .height = 3, .bits = 8, .compression = 1, .colours_used = 4,
      .palette = "WRGB",
      .pixels = {3, 1,  0, 3, 2, 3, 0, 0,  0, 0,     // row 0: run, padded absolute run, end of line
                 0, 2, 2, 0,  2, 3,  0, 2, 1, 1,     // row 1: delta right, run, delta up
                 1, 1,  0, 1}},                       // row 2: run, end of bitmap
     {"KKKKKR", "KKBBKK", "RRRGBW"}},
    {"Rle4RunsAlternateNibblesAndAbsoluteRunsArePadded",
     {.width = 6, .height = 3, .bits = 4, .compression = 2, .colours_used = 4,
      .palette = "WRGB",
      .pixels = {0, 3, 0x12, 0x30,  3, 0x12,  0, 0,       // row 0: absolute run, run, end of line
                 0, 0,                                     // row 1: end of line at once
                 0, 2, 1, 0,  0, 5, 0x32, 0x10, 0x30, 0,  // row 2: delta, padded absolute run
                 0, 1}},
     {"KBGRWB", "KKKKKK", "RGBRGR"}},
    {"RlePixelsPastTheRowEndAreDropped",
     {.width = 3, .height = 2, .bits = 8, .compression = 1, .colours_used = 4,
      .palette = "WRGB", .pixels = {5, 1, 0, 0, 2, 2, 0, 1}},
     {"GGK", "RRR"}},
    {"RleEndingWithItsLastRowNeedsNoEndOfBitmap",
     {.width = 2, .height = 1, .bits = 8, .compression = 1, .colours_used = 2,
      .palette = "WR", .pixels = {2, 1, 0, 0}},
     {"RR"}},
};

INSTANTIATE_TEST_SUITE_P(Pictures, BmpDecoding, ::testing::ValuesIn(kBmpCases),
                         [](const auto& info) { return info.param.name; });

struct BmpRefusal {
  std::string name;
  std::string (*file)();
  std::string reason_part;
};

class BmpRefusing : public ::testing::TestWithParam<BmpRefusal> {};

TEST_P(BmpRefusing, ThrowsAFailureSayingWhy) {
  try {
    const RgbImage picture = DecodePicture(GetParam().file());
    ADD_FAILURE() << "expected a Failure, got a " << picture.width << " x " << picture.height
                  << " picture";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find(GetParam().reason_part), std::string::npos)
        << "expected a reason with \"" << GetParam().reason_part << "\", got \""
        << failure.what() << "\"";
  }
}

BmpRecipe TwoByTwo() {
  return {.width = 2, .height = 2, .bits = 24, .pixels = std::vector<std::uint8_t>(16, 0x40)};
}

BmpRecipe Claiming(std::int32_t width, std::int32_t height) {
  return {.width = width, .height = height, .bits = 24,
          .pixels = std::vector<std::uint8_t>(100, 0x40)};
}

BmpRecipe Rle8(std::vector<std::uint8_t> stream) {
  return {.width = 4, .height = 2, .bits = 8, .compression = 1, .colours_used = 2,
          .palette = "KW", .pixels = std::move(stream)};
}

const BmpRefusal kBmpRefusals[] = {
    {"HeaderCutShort", [] { return BuildBmp(TwoByTwo()).substr(0, 30); }, "truncated"},
    {"PixelRowsCutShort", [] { return BuildBmp(TwoByTwo()).substr(0, 54 + 8); }, "truncated"},
    {"FortyThousandSquare", [] { return BuildBmp(Claiming(40000, 40000)); }, "too large"},
    {"TwentyThousandSquareWithAHundredBytes", [] { return BuildBmp(Claiming(20000, 20000)); },
     "too large"},
    {"EightThousandSquareWithAHundredBytes", [] { return BuildBmp(Claiming(8000, 8000)); },
     "truncated"},
    {"SideLongerThanTheLimit", [] { return BuildBmp(Claiming(32769, 1)); },
     "too large"},
    {"ZeroWidth", [] { return BuildBmp(Claiming(0, 2)); }, "no area"},
    {"ZeroHeight", [] { return BuildBmp(Claiming(2, 0)); }, "no area"},
    {"NegativeWidth", [] { return BuildBmp(Claiming(-2, 2)); }, "no area"},
    {"UnknownHeaderSize",
     [] {
       BmpRecipe recipe = TwoByTwo();
       recipe.header_size = 64;
       return BuildBmp(recipe);
     },
     "not supported"},
    {"TwoBitsPerPixel",
     [] {
       BmpRecipe recipe = TwoByTwo();
       recipe.bits = 2;
       recipe.palette = "KWRG";
       return BuildBmp(recipe);
     },
     "not supported"},
    {"EmbeddedJpegCompression",
     [] {
       BmpRecipe recipe = TwoByTwo();
       recipe.compression = 4;
       return BuildBmp(recipe);
     },
     "not supported"},
    {"Rle8WithFourBitPixels",
     [] {
       BmpRecipe recipe = Rle8({0, 1});
       recipe.bits = 4;
       return BuildBmp(recipe);
     },
     "damaged"},
    {"RleStoredTopDown",
     [] {
       BmpRecipe recipe = Rle8({0, 1});
       recipe.height = -2;
       return BuildBmp(recipe);
     },
     "top-down"},
    {"RleStreamCutBeforeItsEnd", [] { return BuildBmp(Rle8({4, 1, 0, 0, 2})); }, "truncated"},
    {"RleIndexBeyondThePalette", [] { return BuildBmp(Rle8({1, 2, 0, 1})); }, "palette"},
    {"IndexBeyondThePalette",
     [] {
       return BuildBmp({.width = 2, .height = 1, .bits = 8, .colours_used = 2, .palette = "KW",
                        .pixels = {1, 5, 0, 0}});
     },
     "palette"},
    {"MaskWithGaps",
     [] {
       return BuildBmp({.width = 1, .height = 1, .bits = 16, .compression = 3,
                        .masks = {0xF00F, 0x07E0, 0x001F}, .pixels = {0, 0, 0, 0}});
     },
     "gaps"},
    {"PixelOffsetPastTheEnd",
     [] {
       std::string file = BuildBmp(TwoByTwo());
       picture_test::PatchU32(file, 10, static_cast<std::uint32_t>(file.size() + 1));
       return file;
     },
     "past the end"},
    {"PixelOffsetInsideTheHeaders",
     [] {
       std::string file = BuildBmp(TwoByTwo());
       picture_test::PatchU32(file, 10, 20);
       return file;
     },
     "inside its headers"},
};

INSTANTIATE_TEST_SUITE_P(DamagedFiles, BmpRefusing, ::testing::ValuesIn(kBmpRefusals),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmo::sim
