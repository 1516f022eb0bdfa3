// JPEG pictures through libjpeg-turbo: grayscale, YCbCr/RGB and CMYK/YCCK, all to RGB.
#pragma once

#include "platform/sim/pictures/picture_bytes.h"
#include "platform/sim/pictures/picture_part.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Decodes a JPEG file and keeps the chosen window of it. Every row is decoded or skipped, and a
// skipped row is still entropy-decoded, so libjpeg's errors and its warnings about corrupt or
// missing data anywhere in the file are a Failure, whatever the window.
PicturePart DecodeJpeg(const PictureBytes& file, const WindowChooser& choose);

// The whole picture.
RgbImage DecodeJpeg(const PictureBytes& file);

}  // namespace velmo::sim
