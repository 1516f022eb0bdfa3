// Picture files made from pixels: the demo pictures and the pictures the tests decode.
#pragma once

#include <string>

#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Each returns the bytes of the whole file and throws a Failure when the picture cannot be
// encoded (a size below 1, a buffer that does not match the size, a library error).

// Uncompressed 24-bit Windows bitmap: BITMAPINFOHEADER, rows bottom-up, each padded to 4 bytes.
std::string EncodeBmp24(const RgbImage& image);

// Baseline JFIF at the given quality, 1 to 100.
std::string EncodeJpeg(const RgbImage& image, int quality);

// GIF89a of one frame on a fixed 256-colour palette (a 6 x 6 x 6 colour cube and greys),
// each pixel taking its nearest palette colour.
std::string EncodeGif(const RgbImage& image);

}  // namespace velmo::sim
