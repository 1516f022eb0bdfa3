// JPEG pictures through libjpeg-turbo: grayscale, YCbCr/RGB and CMYK/YCCK, all to RGB.
#pragma once

#include <string_view>

#include "platform/sim/rgb_image.h"

namespace velmo::sim {

// Decodes a whole JPEG file. libjpeg's errors, and its warnings about corrupt or missing data,
// are a Failure, so a truncated file fails as soon as its data runs out.
RgbImage DecodeJpeg(std::string_view file);

}  // namespace velmo::sim
