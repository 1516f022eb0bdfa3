// Our own BMP reader: core and info headers, 1 to 32 bits per pixel, bit fields, RLE8 and RLE4.
#pragma once

#include <string_view>

#include "platform/sim/rgb_image.h"

namespace velmo::sim {

// Decodes a whole BMP file; a damaged, truncated or unsupported file is a Failure.
RgbImage DecodeBmp(std::string_view file);

}  // namespace velmo::sim
