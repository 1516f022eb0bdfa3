// GIF pictures through giflib: the first frame, at the frame's own size.
#pragma once

#include "platform/sim/pictures/picture_bytes.h"
#include "platform/sim/pictures/picture_part.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Decodes the first frame of a GIF file, de-interlaced, in the colours of its local colour table
// or else the global one; transparency is ignored. A pixel whose index lies beyond the table, a
// frame without a table and any giflib error are a Failure.
// Only the chosen window of the frame is kept; every row is still read and checked.
PicturePart DecodeGif(const PictureBytes& file, const WindowChooser& choose);

// The whole first frame.
RgbImage DecodeGif(const PictureBytes& file);

}  // namespace velmo::sim
