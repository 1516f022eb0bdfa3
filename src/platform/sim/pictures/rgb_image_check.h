// The guard every consumer of an RgbImage runs first, so that a buffer that does not match the
// stated size is a failure instead of a read past its end.
#pragma once

#include <cstddef>
#include <string>

#include "core/failure.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Throws a Failure naming the caller unless both sides are at least 1 and the buffer holds
// exactly width * height * 3 bytes.
inline void RequireWellFormed(const RgbImage& image, const std::string& caller) {
  if (image.width < 1 || image.height < 1) {
    throw Failure(caller + ": the picture is " + std::to_string(image.width) + " x " +
                  std::to_string(image.height) + " pixels");
  }
  const std::size_t expected =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
  if (image.pixels.size() != expected) {
    throw Failure(caller + ": expected " + std::to_string(expected) + " bytes of pixels, got " +
                  std::to_string(image.pixels.size()));
  }
}

}  // namespace velmo::sim
