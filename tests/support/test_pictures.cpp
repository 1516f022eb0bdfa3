// Picture files of one colour in each of the three kinds.
#include "support/test_pictures.h"

#include <fstream>
#include <stdexcept>

#include "platform/sim/demo/picture_encoding.h"

namespace velmo::testing {

void WritePicture(const std::filesystem::path& path, int width, int height, std::uint8_t red,
                  std::uint8_t green, std::uint8_t blue) {
  sim::RgbImage image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
    image.pixels[i] = red;
    image.pixels[i + 1] = green;
    image.pixels[i + 2] = blue;
  }
  const std::string extension = path.extension().string();
  const std::string bytes = extension == ".jpg"   ? sim::EncodeJpeg(image, 95)
                            : extension == ".gif" ? sim::EncodeGif(image)
                                                  : sim::EncodeBmp24(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace velmo::testing
