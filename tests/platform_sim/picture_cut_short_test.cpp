// A picture file that another program cuts short while the saver reads it: a failed read, traced
// as any broken file, never the end of the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "bmp_test_builder.h"
#include "core/failure.h"
#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/pictures/picture_decoding.h"
#include "support/sim_harness.h"

namespace velmo::sim {
namespace {

using velmo::testing::Field;
using velmo::testing::SimHarness;

// Seeded noise, so that no encoder packs the picture into a few pages.
RgbImage Noise(int width, int height) {
  RgbImage image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t state = 12345;
  for (std::uint8_t& value : image.pixels) {
    state = state * 1664525u + 1013904223u;
    value = static_cast<std::uint8_t>(state >> 24);
  }
  return image;
}

// Rows of absolute runs of the palette's four colours, 200 pixels a run.
std::string Rle8(int width, int height) {
  picture_test::BmpRecipe recipe{.width = width, .height = height, .bits = 8, .compression = 1, .palette = "RGBK"};
  std::uint32_t state = 99;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; x += 200) {
      recipe.pixels.push_back(0);
      recipe.pixels.push_back(200);
      for (int i = 0; i < 200; ++i) {
        state = state * 1664525u + 1013904223u;
        recipe.pixels.push_back(static_cast<std::uint8_t>(state >> 30));
      }
    }
    recipe.pixels.insert(recipe.pixels.end(), {0, 0});
  }
  recipe.pixels.insert(recipe.pixels.end(), {0, 1});
  return picture_test::BuildBmp(recipe);
}

struct CutCase {
  const char* what;
  const char* name;
  std::string (*bytes)();
};

const CutCase kCutCases[] = {
    {"24-bit BMP larger than the screen", "cut.bmp", [] { return EncodeBmp24(Noise(1200, 900)); }},
    {"RLE8 BMP", "cut-rle.bmp", [] { return Rle8(600, 400); }},
    {"JPEG larger than the screen", "cut.jpg", [] { return EncodeJpeg(Noise(1200, 900), 90); }},
    {"JPEG read whole at its first read", "small.jpg", [] { return EncodeJpeg(Noise(60, 40), 90); }},
    {"GIF", "cut.gif", [] { return EncodeGif(Noise(800, 600)); }},
};

TEST(PictureCutShort, a_file_cut_short_after_its_header_is_a_failed_read_and_the_run_goes_on) {
  for (const CutCase& c : kCutCases) {
    SimHarness harness;
    std::ofstream(harness.SettingsFolder() / c.name, std::ios::binary) << c.bytes();
    const std::string whole = c.bytes();
    ASSERT_NO_THROW(DecodePictureFile((harness.SettingsFolder() / c.name).string())) << c.what << " before the cut";
    std::ofstream(harness.SettingsFolder() / "fine.bmp", std::ios::binary) << EncodeBmp24(Noise(8, 8));
    harness.WriteSettings(std::string("[Velmo5]\r\n表示時間=0\r\n画像処理=99\r\n[path]\r\n0=C:\\velmo\\zzz\\") + c.name +
                          "\r\n1=C:\\velmo\\zzz\\fine.bmp\r\n");
    harness.options.faults = {{FaultyOperation::kReadPictureCutShort, 0, 1}};
    harness.Script("at 150 key\n");
    const RunOutcome outcome = harness.Run("/S");
    EXPECT_EQ(outcome.exit_code, 0) << c.what;
    const std::vector<std::string> reads = harness.trace.Lines("ReadPicture");
    ASSERT_GE(reads.size(), 3u) << c.what;
    EXPECT_EQ(Field(reads[0], "ok"), "false") << c.what << ": " << reads[0];
    EXPECT_EQ(Field(reads[1], "ok"), "true") << c.what << ": " << reads[1];
    // The file stays as the other program left it, and reads as the broken file it now is.
    EXPECT_EQ(std::filesystem::file_size(harness.SettingsFolder() / c.name), whole.size() / 2) << c.what;
    EXPECT_EQ(Field(reads[2], "ok"), "false") << c.what << ": " << reads[2];
  }
}

// Written again while it is read, here with the same bytes so that only the write shows: what
// was read may decode, but from parts of two versions of the file.
TEST(PictureCutShort, a_file_rewritten_while_it_is_read_is_a_failed_read) {
  velmo::sim::TemporaryFolder folder("velmo-rewritten");
  for (const CutCase& c : kCutCases) {
    const std::filesystem::path path = folder.Path() / c.name;
    const std::string bytes = c.bytes();
    std::ofstream(path, std::ios::binary) << bytes;
    const auto rewrite = [&](PictureSize size) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
      std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
      return WholePicture(size);
    };
    EXPECT_THROW(DecodePictureFile(path.string(), rewrite), Failure) << c.what;
    EXPECT_NO_THROW(DecodePictureFile(path.string(), KeepWhole)) << c.what << " once it stays as it is";
  }
}

}  // namespace
}  // namespace velmo::sim
