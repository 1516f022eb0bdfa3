// GIF files made with giflib decode to their first frame, at the frame's own size and in its
// colour table's colours, and damaged ones are refused.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/failure.h"
#include "gif_test_encoder.h"
#include "picture_drawing.h"
#include "platform/sim/pictures/picture_decoding.h"

namespace velmo::sim {
namespace {

using picture_test::EncodeGif;
using picture_test::GifFrameRecipe;
using picture_test::GifRecipe;
using picture_test::LooksLike;

struct GifCase {
  std::string name;
  GifRecipe recipe;
  std::vector<std::string> expected;
};

class GifDecoding : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifDecoding, GivesTheFirstFrame) {
  EXPECT_TRUE(LooksLike(DecodePicture(EncodeGif(GetParam().recipe)), GetParam().expected));
}

const GifCase kGifCases[] = {
    {"ColoursComeFromTheGlobalTable",
     {4, 3, "KWRG", {{.rows = {"RGWK", "KKRR", "WWWG"}}}},
     {"RGWK", "KKRR", "WWWG"}},
    {"LocalTableWinsOverTheGlobalOne",
     {2, 2, "KWRG", {{.rows = {"BY", "CM"}, .local_colours = "BYCM"}}},
     {"BY", "CM"}},
    {"FrameSmallerThanTheScreenKeepsItsOwnSize",
     {8, 6, "KWRGBYCM", {{.left = 2, .top = 1, .rows = {"RGB", "WKY"}}}},
     {"RGB", "WKY"}},
    {"InterlacedRowsArePutInOrder",
     // Stored in four passes: rows 0 and 8, then 4, then 2 and 6, then the odd rows.
     {2, 10, "RGBYCMWKopngWWWW",
      {{.rows = {"RR", "oo", "CC", "BB", "WW", "GG", "YY", "MM", "KK", "pp"},
        .interlaced = true}}},
     {"RR", "GG", "BB", "YY", "CC", "MM", "WW", "KK", "oo", "pp"}},
    {"SecondFrameIsIgnored",
     {4, 4, "KWRG",
      {{.rows = {"RG", "WK"}}, {.rows = {"YYYY", "YYYY", "CCCC", "CCCC"}, .local_colours = "YC"}}},
     {"RG", "WK"}},
    {"TransparentPixelsShowTheirTableColour",
     {2, 1, "KWRG", {{.rows = {"RK"}, .transparent_index = 2}}},
     {"RK"}},
};

INSTANTIATE_TEST_SUITE_P(Pictures, GifDecoding, ::testing::ValuesIn(kGifCases),
                         [](const auto& info) { return info.param.name; });

// Byte 10 of a GIF says whether a global table follows the 13-byte header, and its size.
constexpr std::size_t kScreenFlags = 10;
constexpr std::size_t kGlobalTable = 13;

// A 2 x 1 frame drawn in a four-colour global table.
std::string FourColourGif() { return EncodeGif({2, 1, "KWRG", {{.rows = {"GR"}}}}); }

// The frame's descriptor follows the global table directly when there is no extension.
std::string WithFrameSize(int width, int height) {
  std::string file = FourColourGif();
  const std::size_t descriptor = kGlobalTable + 4 * 3;
  file[descriptor + 5] = static_cast<char>(width & 0xFF);
  file[descriptor + 6] = static_cast<char>(width >> 8);
  file[descriptor + 7] = static_cast<char>(height & 0xFF);
  file[descriptor + 8] = static_cast<char>(height >> 8);
  return file;
}

struct GifRefusal {
  std::string name;
  std::string (*file)();
  std::string reason_part;
};

class GifRefusing : public ::testing::TestWithParam<GifRefusal> {};

TEST_P(GifRefusing, ThrowsAFailureSayingWhy) {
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

const GifRefusal kGifRefusals[] = {
    {"CutInHalf",
     [] {
       const std::string file = EncodeGif(picture_test::NoisyGifSpec(64));
       return file.substr(0, file.size() / 2);
     },
     "GIF"},
    {"CutInsideTheScreenDescriptor", [] { return FourColourGif().substr(0, 9); }, "GIF"},
    {"NoFrame", [] { return EncodeGif({2, 2, "KW", {}}); }, "no picture"},
    {"PixelBeyondTheColourTable",
     [] {
       // Cut the table from four colours to two; the frame still uses colours 2 and 3.
       std::string file = FourColourGif();
       file[kScreenFlags] = static_cast<char>(file[kScreenFlags] & ~0x07);
       file.erase(kGlobalTable + 2 * 3, 2 * 3);
       return file;
     },
     "colour 3 of a table of 2"},
    {"NoColourTable",
     [] {
       std::string file = FourColourGif();
       file[kScreenFlags] = static_cast<char>(file[kScreenFlags] & ~0x87);
       file.erase(kGlobalTable, 4 * 3);
       return file;
     },
     "no colour table"},
    {"ZeroWidthFrame", [] { return WithFrameSize(0, 1); }, "no area"},
    {"FrameWiderThanTheLimit", [] { return WithFrameSize(40000, 1); }, "too large"},
    {"FrameOfElevenThousandSquareWithAlmostNoData", [] { return WithFrameSize(11000, 11000); },
     "GIF"},
};

INSTANTIATE_TEST_SUITE_P(DamagedFiles, GifRefusing, ::testing::ValuesIn(kGifRefusals),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmo::sim
