// Movie files for the tests: frames made on the spot, written into a fresh host folder that is
// removed again when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sim/rgb_image.h"

namespace velmo::sim::movie_test {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("velmo-movie-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TemporaryFolder() {
    std::error_code ignored;  // a folder left behind in /tmp harms no later test
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  ASSERT_TRUE(out.good()) << "could not write " << path;
}

// Frames whose pixels differ from frame to frame and from pixel to pixel.
inline std::vector<RgbImage> NumberedFrames(int count, int width, int height) {
  std::vector<RgbImage> frames;
  for (int frame = 0; frame < count; ++frame) {
    RgbImage image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      image.pixels[i] = static_cast<std::uint8_t>(i * 7 + frame * 31 + 1);
    }
    frames.push_back(image);
  }
  return frames;
}

}  // namespace velmo::sim::movie_test
