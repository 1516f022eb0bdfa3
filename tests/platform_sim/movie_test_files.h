// Movie files for the tests: frames made on the spot, written into a fresh host folder that is
// removed again when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim::movie_test {

class TemporaryFolder : public sim::TemporaryFolder {
 public:
  TemporaryFolder() : sim::TemporaryFolder("velmo-movie") {}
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
