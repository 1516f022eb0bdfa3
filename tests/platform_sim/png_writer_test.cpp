#include "platform/sim/desktop/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/failure.h"

namespace velmo::sim {
namespace {

// Pixels that differ from their neighbours in every channel, so a swapped channel, a shifted
// row or a lost column shows.
RgbImage Pattern(int width, int height) {
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 7 + y));
      image.pixels.push_back(static_cast<std::uint8_t>(255 - y * 5));
      image.pixels.push_back(static_cast<std::uint8_t>((x * y) ^ 0x5A));
    }
  }
  return image;
}

// libpng's simplified reader, owned so that its state is freed whichever way the read ends.
class PngReadState {
 public:
  PngReadState() {
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  PngReadState(const PngReadState&) = delete;
  PngReadState& operator=(const PngReadState&) = delete;
  ~PngReadState() { png_image_free(&image_); }
  png_image* get() { return &image_; }

 private:
  png_image image_;
};

RgbImage ReadPng(const std::string& path) {
  PngReadState state;
  if (png_image_begin_read_from_file(state.get(), path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + state.get()->message);
  }
  state.get()->format = PNG_FORMAT_RGB;
  RgbImage image{static_cast<int>(state.get()->width), static_cast<int>(state.get()->height),
                 std::vector<std::uint8_t>(PNG_IMAGE_SIZE(*state.get()))};
  if (png_image_finish_read(state.get(), nullptr, image.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + state.get()->message);
  }
  return image;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

testing::AssertionResult SamePixels(const RgbImage& expected, const RgbImage& actual) {
  if (actual.width != expected.width || actual.height != expected.height) {
    return testing::AssertionFailure() << "expected " << expected.width << " x " << expected.height
                                       << ", got " << actual.width << " x " << actual.height;
  }
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    if (actual.pixels[i] != expected.pixels[i]) {
      const std::size_t pixel = i / 3;
      return testing::AssertionFailure()
             << "pixel (" << pixel % expected.width << ", " << pixel / expected.width
             << ") channel " << i % 3 << ": expected " << int{expected.pixels[i]} << ", got "
             << int{actual.pixels[i]};
    }
  }
  return testing::AssertionSuccess();
}

class PngWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velmo-png-writer-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(PngWriterTest, WrittenPixelsReadBackUnchanged) {
  for (const auto& [width, height] :
       {std::pair{1, 1}, std::pair{37, 23}, std::pair{3, 200}, std::pair{300, 2}}) {
    const RgbImage image = Pattern(width, height);
    const std::string path = PathOf("frame.png");
    WritePng(path, image);
    EXPECT_TRUE(SamePixels(image, ReadPng(path))) << width << " x " << height;
  }
}

TEST_F(PngWriterTest, HeaderSaysEightBitRgbOfThePictureSize) {
  const std::string path = PathOf("frame.png");
  WritePng(path, Pattern(37, 23));
  const std::string bytes = FileBytes(path);
  ASSERT_GE(bytes.size(), 33u) << "expected at least a signature and IHDR, got " << bytes.size()
                               << " bytes";
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian32(bytes, 16), 37u) << "width";
  EXPECT_EQ(BigEndian32(bytes, 20), 23u) << "height";
  EXPECT_EQ(int{static_cast<std::uint8_t>(bytes[24])}, 8) << "bit depth";
  EXPECT_EQ(int{static_cast<std::uint8_t>(bytes[25])}, 2) << "colour type (RGB)";
  EXPECT_EQ(int{static_cast<std::uint8_t>(bytes[28])}, 0) << "interlace";
}

TEST_F(PngWriterTest, ReplacesAnExistingFile) {
  const std::string path = PathOf("frame.png");
  WritePng(path, Pattern(300, 200));
  const RgbImage smaller = Pattern(5, 4);
  WritePng(path, smaller);
  EXPECT_TRUE(SamePixels(smaller, ReadPng(path)));
}

TEST_F(PngWriterTest, FailureNamesThePathWhenTheFolderIsMissing) {
  const std::string path = PathOf("missing/frame.png");
  try {
    WritePng(path, Pattern(4, 4));
    FAIL() << "expected a Failure, got none";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find(path), std::string::npos)
        << "expected the message to name " << path << ", got: " << failure.what();
  }
}

// /dev/full takes no byte: a picture larger than the stdio buffer fails inside libpng, a
// small one only when the file is closed.
TEST_F(PngWriterTest, FullDiskIsAFailureNamingThePath) {
  for (const auto& [width, height] : {std::pair{300, 200}, std::pair{2, 2}}) {
    try {
      WritePng("/dev/full", Pattern(width, height));
      ADD_FAILURE() << width << " x " << height << ": expected a Failure, got none";
    } catch (const Failure& failure) {
      EXPECT_NE(std::string(failure.what()).find("/dev/full"), std::string::npos)
          << width << " x " << height << ": expected the message to name /dev/full, got: "
          << failure.what();
    }
  }
}

TEST_F(PngWriterTest, RefusesAPictureWhoseBufferDoesNotMatchItsSize) {
  RgbImage image = Pattern(4, 4);
  image.pixels.resize(10);
  EXPECT_THROW(WritePng(PathOf("frame.png"), image), Failure);
  RgbImage empty{0, 0, {}};
  EXPECT_THROW(WritePng(PathOf("frame.png"), empty), Failure);
}

}  // namespace
}  // namespace velmo::sim
