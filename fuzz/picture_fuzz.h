// What every picture target checks: DecodePicture either fails with a Failure or gives a picture
// within the size limits whose buffer holds exactly its pixels, and its middle third decoded alone
// fails or gives the same pixels alike. Any other exception escapes and counts as a crash.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "fuzz_check.h"
#include "platform/sim/pictures/picture_decoding.h"

namespace velmo::fuzz {

// Inputs that do not start with the signature belong to another target and are skipped.
inline void CheckPicture(std::string_view bytes, std::string_view signature) {
  if (!bytes.starts_with(signature)) return;
  // The middle third of the picture, as a screen smaller than the picture would keep it.
  const sim::WindowChooser middle = [](PictureSize size) {
    return PictureWindow{size.width / 3, size.height / 3, std::max(1, size.width / 3), std::max(1, size.height / 3)};
  };
  sim::RgbImage picture;
  try {
    picture = sim::DecodePicture(bytes);
  } catch (const Failure&) {
    try {
      sim::DecodePicture(bytes, middle);
    } catch (const Failure&) {
      return;
    }
    Broken("the whole picture fails, its middle third decodes");
  }
  sim::PicturePart part;
  try {
    part = sim::DecodePicture(bytes, middle);
  } catch (const Failure& failure) {
    Broken(std::string("the whole picture decodes, its middle third fails: ") + failure.what());
  }
  const PictureWindow& window = part.window;
  for (int y = 0; y < window.height; ++y) {
    const std::uint8_t* got = part.pixels.pixels.data() + static_cast<std::size_t>(y) * window.width * 3;
    const std::uint8_t* expected =
        picture.pixels.data() + (static_cast<std::size_t>(y + window.top) * picture.width + window.left) * 3;
    if (!std::equal(got, got + static_cast<std::size_t>(window.width) * 3, expected)) {
      Broken("row " + std::to_string(y) + " of the middle third differs from the whole picture's");
    }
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
