// The run-length encoded BMP pixel formats, BI_RLE8 and BI_RLE4.
#pragma once

#include "platform/sim/pictures/bmp_layout.h"
#include "platform/sim/pictures/picture_bytes.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Paints the layout's RLE stream into a picture of its size, bottom row first. Pixels the stream
// skips (by a delta, an early end of line or the end of the bitmap) are left as they are; pixels a
// run puts past the end of a row are dropped. A stream that runs out before its end-of-bitmap
// (and before its last row) is a Failure.
void PaintBmpRle(const PictureBytes& file, const BmpLayout& layout, RgbImage& picture);

}  // namespace velmo::sim
