// The entry point tells the format by the first bytes, reads host files, and refuses anything
// that is not a sound picture of a reasonable size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_test_builder.h"
#include "core/failure.h"
#include "gif_test_encoder.h"
#include "jpeg_test_encoder.h"
#include "picture_drawing.h"
#include "platform/sim/pictures/picture_decoding.h"

namespace velmo::sim {
namespace {

using picture_test::LooksLike;

const std::vector<std::string> kDrawing = {"RG", "BW"};

std::string DrawingAsBmp() {
  return picture_test::BuildBmp(
      {.width = 2, .height = 2, .bits = 24,
       .pixels = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}});
}

std::string DrawingAsJpeg() {
  return picture_test::EncodeJpeg(picture_test::RgbJpegSpec(kDrawing, 8));
}

std::string DrawingAsGif() { return picture_test::EncodeGif({2, 2, "RGBW", {{.rows = kDrawing}}}); }

struct FormatCase {
  std::string name;
  std::string (*file)();
  std::vector<std::string> expected;
  int tolerance;
};

class PictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, AreToldByTheirFirstBytes) {
  EXPECT_TRUE(
      LooksLike(DecodePicture(GetParam().file()), GetParam().expected, GetParam().tolerance));
}

const FormatCase kFormatCases[] = {
    {"Bmp", DrawingAsBmp, kDrawing, 0},
    {"Jpeg", DrawingAsJpeg, picture_test::Enlarged(kDrawing, 8), 3},
    {"Gif", DrawingAsGif, kDrawing, 0},
};

INSTANTIATE_TEST_SUITE_P(Signatures, PictureFormats, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return info.param.name; });

// A folder of its own for each test, removed afterwards.
class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = std::filesystem::temp_directory_path() / ("velmo-pictures-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::filesystem::path folder_;
};

// What a refused picture is: a file of these bytes, or a path that names no file.
enum class RefusedPlace { kFileOfBytes, kMissingFile, kFolder };

struct Refusal {
  std::string name;
  std::string (*bytes)() = nullptr;
  RefusedPlace place = RefusedPlace::kFileOfBytes;
};

class PictureRefusals : public PictureFiles, public ::testing::WithParamInterface<Refusal> {};

template <typename Decode>
void ExpectRefused(Decode decode, const std::string& how) {
  try {
    const RgbImage picture = decode();
    ADD_FAILURE() << how << ": expected a Failure, got a " << picture.width << " x " << picture.height << " picture";
  } catch (const Failure& failure) {
    EXPECT_STRNE(failure.what(), "") << how << ": expected a reason, got none";
  }
}

// Bytes are refused from memory and from a file named like a picture alike.
TEST_P(PictureRefusals, AreFailures) {
  const Refusal& refusal = GetParam();
  std::string path;
  switch (refusal.place) {
    case RefusedPlace::kFileOfBytes: {
      const std::string bytes = refusal.bytes();
      ExpectRefused([&] { return DecodePicture(bytes); }, "decoded from memory");
      path = Write("picture.bmp", bytes);
      break;
    }
    case RefusedPlace::kMissingFile:
      path = (folder_ / "absent.bmp").string();
      break;
    case RefusedPlace::kFolder:
      path = folder_.string();
      break;
  }
  ExpectRefused([&] { return DecodePictureFile(path); }, "decoded from " + path);
}

std::string Cut(const std::string& file) { return file.substr(0, file.size() / 2); }

picture_test::BmpRecipe BmpClaiming(std::int32_t side, std::size_t data_bytes) {
  return {.width = side, .height = side, .bits = 24,
          .pixels = std::vector<std::uint8_t>(data_bytes, 0x40)};
}

const Refusal kRefusals[] = {
    {"TextFile", [] { return std::string("Velmo settings, not a picture\r\n"); }},
    {"EmptyInput", [] { return std::string(); }},
    {"BmpSignatureOnly", [] { return std::string("BM"); }},
    {"TruncatedBmp", [] { return Cut(DrawingAsBmp()); }},
    {"TruncatedJpeg",
     [] { return Cut(picture_test::EncodeJpeg(picture_test::NoisyJpegSpec(64))); }},
    {"TruncatedGif", [] { return Cut(picture_test::EncodeGif(picture_test::NoisyGifSpec(64))); }},
    {"BmpClaimingFortyThousandSquare",
     [] { return picture_test::BuildBmp(BmpClaiming(40000, 0)); }},
    {"BmpClaimingTwentyThousandSquareWithAHundredBytes",
     [] { return picture_test::BuildBmp(BmpClaiming(20000, 100)); }},
    {"JpegClaimingSixtyThousandSquareWithAlmostNoData",
     [] {
       return picture_test::CutAfterScanHeader(
           picture_test::WithClaimedSize(DrawingAsJpeg(), 60000, 60000));
     }},
    {"ZeroWidthBmp",
     [] {
       picture_test::BmpRecipe recipe = BmpClaiming(2, 16);
       recipe.width = 0;
       return picture_test::BuildBmp(recipe);
     }},
    {"MissingFile", nullptr, RefusedPlace::kMissingFile},
    {"Folder", nullptr, RefusedPlace::kFolder},
};

INSTANTIATE_TEST_SUITE_P(BadInput, PictureRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

TEST_F(PictureFiles, FileIsDecodedByItsContentNotItsName) {
  EXPECT_TRUE(LooksLike(DecodePictureFile(Write("really-a-gif.jpg", DrawingAsGif())), kDrawing));
}

}  // namespace
}  // namespace velmo::sim
