// The size guard every picture decoder runs before it allocates pixels.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {

// Throws a Failure naming the format unless both sides are at least 1, neither is above
// kMaxPictureSide and there are at most kMaxPicturePixels pixels.
void RequireReasonableSize(std::int64_t width, std::int64_t height, std::string_view format);

// An all-black picture of that size, after the guard above.
RgbImage BlackPicture(std::int64_t width, std::int64_t height, std::string_view format);

}  // namespace velmo::sim
