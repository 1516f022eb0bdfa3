// JPEG files made with libjpeg decode to RGB close to what was compressed, whatever their colour
// space, and damaged ones are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/failure.h"
#include "jpeg_test_encoder.h"
#include "picture_drawing.h"
#include "platform/sim/pictures/picture_decoding.h"

namespace velmo::sim {
namespace {

using picture_test::Enlarged;
using picture_test::JpegRecipe;
using picture_test::LooksLike;

// Quality 100 without subsampling keeps flat blocks within rounding of the colour conversion.
constexpr int kTolerance = 3;

TEST(JpegDecoding, ColourPictureComesBackAsRgb) {
  const std::vector<std::string> drawing = {"RGB", "WKY"};
  const std::string file = picture_test::EncodeJpeg(picture_test::RgbJpegSpec(drawing, 8));
  EXPECT_TRUE(LooksLike(DecodePicture(file), Enlarged(drawing, 8), kTolerance));
}

TEST(JpegDecoding, PictureNotAMultipleOfTheBlockSizeKeepsItsSize) {
  const std::vector<std::string> drawing = {"RRRRRRRRRRR", "RRRRRRRRRRR", "RRRRRRRRRRR"};
  const std::string file = picture_test::EncodeJpeg(picture_test::RgbJpegSpec(drawing, 1));
  EXPECT_TRUE(LooksLike(DecodePicture(file), drawing, kTolerance));
}

TEST(JpegDecoding, ProgressivePictureComesBackAsRgb) {
  const std::vector<std::string> drawing = {"YC", "Mg"};
  JpegRecipe recipe = picture_test::RgbJpegSpec(drawing, 8);
  recipe.progressive = true;
  EXPECT_TRUE(LooksLike(DecodePicture(picture_test::EncodeJpeg(recipe)), Enlarged(drawing, 8),
                        kTolerance));
}

TEST(JpegDecoding, GrayscalePictureComesBackAsGreyRgb) {
  const std::vector<std::string> drawing = Enlarged({"Kg", "gW"}, 8);
  JpegRecipe recipe{.width = 16, .height = 16, .input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE};
  for (const std::string& row : drawing) {
    for (const char letter : row) {
      recipe.samples.push_back(static_cast<std::uint8_t>(picture_test::Named(letter).red));
    }
  }
  EXPECT_TRUE(LooksLike(DecodePicture(picture_test::EncodeJpeg(recipe)), drawing, kTolerance));
}

struct InkCase {
  std::string name;
  J_COLOR_SPACE stored;
  bool adobe_marker;
  std::uint8_t ink[4];  // cyan, magenta, yellow, black as stored in the file
  char expected;
};

class JpegInks : public ::testing::TestWithParam<InkCase> {};

TEST_P(JpegInks, BecomeRgb) {
  const InkCase& ink = GetParam();
  JpegRecipe recipe{.width = 8, .height = 8, .input = JCS_CMYK, .stored = ink.stored,
                .adobe_marker = ink.adobe_marker};
  for (int i = 0; i < 64; ++i) recipe.samples.insert(recipe.samples.end(), ink.ink, ink.ink + 4);
  EXPECT_TRUE(LooksLike(DecodePicture(picture_test::EncodeJpeg(recipe)),
                        std::vector<std::string>(8, std::string(8, ink.expected)), kTolerance));
}

// With an Adobe marker the inks are stored inverted (255 is no ink), as Photoshop writes them.
const InkCase kInkCases[] = {
    {"AdobeCmykFullMagentaAndYellowIsRed", JCS_CMYK, true, {255, 0, 0, 255}, 'R'},
    {"AdobeCmykHalfBlackIsGrey", JCS_CMYK, true, {255, 255, 255, 127}, 'g'},
    {"AdobeCmykNoInkIsWhite", JCS_CMYK, true, {255, 255, 255, 255}, 'W'},
    {"AdobeYcckFullCyanIsCyan", JCS_YCCK, true, {0, 255, 255, 255}, 'C'},
    {"PlainCmykFullMagentaAndYellowIsRed", JCS_CMYK, false, {0, 255, 255, 0}, 'R'},
    {"PlainCmykHalfBlackIsGrey", JCS_CMYK, false, {0, 0, 0, 128}, 'g'},
};

INSTANTIATE_TEST_SUITE_P(CmykAndYcck, JpegInks, ::testing::ValuesIn(kInkCases),
                         [](const auto& info) { return info.param.name; });

struct JpegRefusal {
  std::string name;
  std::string (*file)();
};

class JpegRefusing : public ::testing::TestWithParam<JpegRefusal> {};

TEST_P(JpegRefusing, ThrowsAJpegFailure) {
  try {
    const RgbImage picture = DecodePicture(GetParam().file());
    ADD_FAILURE() << "expected a Failure, got a " << picture.width << " x " << picture.height
                  << " picture";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("JPEG", 0), 0u)
        << "expected a reason starting with JPEG, got \"" << failure.what() << "\"";
  }
}

std::string Noisy() { return picture_test::EncodeJpeg(picture_test::NoisyJpegSpec(64)); }

std::string NoisyCutTo(std::size_t size) { return Noisy().substr(0, size); }

std::string NoisyClaiming(int width, int height) {
  return picture_test::CutAfterScanHeader(picture_test::WithClaimedSize(Noisy(), width, height));
}

const JpegRefusal kJpegRefusals[] = {
    {"CutInHalf", [] { return NoisyCutTo(Noisy().size() / 2); }},
    {"CutAfterTheHeaders", [] { return picture_test::CutAfterScanHeader(Noisy()); }},
    {"EndMarkerMissing", [] { return NoisyCutTo(Noisy().size() - 2); }},
    {"HeadersOnly", [] { return NoisyCutTo(picture_test::MarkerAt(Noisy(), 0xDA)); }},
    {"CompressedDataOverwritten",
     [] {
       std::string file = Noisy();
       const std::size_t data = picture_test::MarkerAt(file, 0xDA) + 20;
       file.replace(data, 200, std::string(200, '\xFF'));
       return file;
     }},
    {"ClaimingEightThousandSquareWithAlmostNoData", [] { return NoisyClaiming(8000, 8000); }},
    {"ClaimingSixtyThousandSquareWithAlmostNoData", [] { return NoisyClaiming(60000, 60000); }},
    {"ProgressiveCutInHalf",
     [] {
       JpegRecipe recipe = picture_test::NoisyJpegSpec(64);
       recipe.progressive = true;
       const std::string file = picture_test::EncodeJpeg(recipe);
       return file.substr(0, file.size() / 2);
     }},
    {"ZeroHeight", [] { return picture_test::WithClaimedSize(Noisy(), 64, 0); }},
};

INSTANTIATE_TEST_SUITE_P(DamagedFiles, JpegRefusing, ::testing::ValuesIn(kJpegRefusals),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmo::sim
