// Pictures of the simulated desktop: BMP, JPEG and GIF files decoded into RGB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sim/pictures/picture_part.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

inline constexpr std::int64_t kMaxPicturePixels = 128'000'000;  // above this a picture is refused
inline constexpr int kMaxPictureSide = 32'768;                   // above this on either side, refused

// Decodes a BMP, JPEG or GIF picture, chosen by its first bytes (not by the file name).
// Throws velmo::Failure with a short reason for anything else, for a damaged file, or for a
// picture whose size is unreasonable.
// Only the window the chooser names, once the size is known and checked, is kept.
PicturePart DecodePicture(std::string_view bytes, const WindowChooser& choose);
RgbImage DecodePicture(std::string_view bytes);

// The same for a file on the host, read a part at a time; a missing or unreadable file is a
// Failure, and so is one that another program cuts short or writes while it is read.
PicturePart DecodePictureFile(const std::string& host_path, const WindowChooser& choose);
RgbImage DecodePictureFile(const std::string& host_path);

}  // namespace velmo::sim
