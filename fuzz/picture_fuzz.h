// What every picture target checks: DecodePicture either fails with a Failure or gives a picture
// within the size limits whose buffer holds exactly its pixels. Any other exception escapes
// and counts as a crash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "fuzz_check.h"
#include "platform/sim/picture_decoding.h"

namespace velmo::fuzz {

// Inputs that do not start with the signature belong to another target and are skipped.
inline void CheckPicture(std::string_view bytes, std::string_view signature) {
  if (!bytes.starts_with(signature)) return;
  sim::RgbImage picture;
  try {
    picture = sim::DecodePicture(bytes);
  } catch (const Failure&) {
    return;
  }
  const std::int64_t width = picture.width;
  const std::int64_t height = picture.height;
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width < 1 || height < 1 || width > sim::kMaxPictureSide || height > sim::kMaxPictureSide ||
      width * height > sim::kMaxPicturePixels) {
    Broken("decoded a picture of " + size + " pixels, outside the limits");
  }
  const auto expected = static_cast<std::uint64_t>(width * height * 3);
  if (picture.pixels.size() != expected) {
    Broken("a picture of " + size + " pixels: expected " + std::to_string(expected) +
           " bytes, got " + std::to_string(picture.pixels.size()));
  }
}

}  // namespace velmo::fuzz
