// Our own BMP reader: core and info headers, 1 to 32 bits per pixel, bit fields, RLE8 and RLE4.
#pragma once

#include "platform/sim/pictures/picture_bytes.h"
#include "platform/sim/pictures/picture_part.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Decodes a BMP file and keeps the chosen window: an uncompressed one reads only the window's
// pixels, an RLE one is painted whole first. A damaged, truncated or unsupported file is a
// Failure whatever the window, and so is a palette index beyond the palette anywhere.
PicturePart DecodeBmp(const PictureBytes& file, const WindowChooser& choose);

// The whole picture.
RgbImage DecodeBmp(const PictureBytes& file);

}  // namespace velmo::sim
