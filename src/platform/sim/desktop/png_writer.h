// PNG files of the simulated screen, so that a run's frames can be looked at.
#pragma once

#include <string>

#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Writes the picture as an 8-bit RGB PNG file at the host path, replacing any file there.
// Throws a Failure naming the path when the file cannot be created or written.
void WritePng(const std::string& host_path, const RgbImage& image);

}  // namespace velmo::sim
