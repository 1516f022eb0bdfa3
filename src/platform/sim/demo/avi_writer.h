// Uncompressed AVI files, for tests and the demo movie: one video stream of 24-bit frames that
// any AVI player can show.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// The AVI file of the frames shown one after another, `frames_per_second` of them a second:
// a 'vids' stream with handler 'DIB ', a 24-bit bottom-up BITMAPINFOHEADER, one '00db' chunk per
// frame in the 'movi' list and an 'idx1' index marking every frame a key frame.
// Throws a Failure for no frames, frames of different sizes, a side above 32767 pixels, a rate
// outside 1..1000 frames a second, or a file that would not fit in 4 GiB.
std::string EncodeUncompressedAvi(const std::vector<RgbImage>& frames, int frames_per_second);

}  // namespace velmo::sim
