// Sizes are checked in 64 bits so that a header's 32-bit fields cannot overflow the product.
#include "platform/sim/pictures/picture_size.h"

#include <cstddef>
#include <string>

#include "core/failure.h"
#include "platform/sim/pictures/picture_decoding.h"

namespace velmo::sim {

void RequireReasonableSize(std::int64_t width, std::int64_t height, std::string_view format) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width < 1 || height < 1) {
    throw Failure(std::string(format) + " picture of " + size + " pixels has no area");
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
    throw Failure(std::string(format) + " picture of " + size + " pixels is too large");
  }
}

RgbImage BlackPicture(std::int64_t width, std::int64_t height, std::string_view format) {
  RequireReasonableSize(width, height, format);
  RgbImage picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.assign(static_cast<std::size_t>(width * height) * 3, 0);
  return picture;
}

}  // namespace velmo::sim
