// The three picture formats the saver shows, told by a file's first bytes whatever its name,
// alike on every platform.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmo {

enum class PictureFormat { kBmp, kJpeg, kGif };

// How many first bytes of a file PictureFormatOf needs at most.
inline constexpr std::size_t kPictureSignatureBytes = 6;

// BMP ("BM"), JPEG (FF D8 FF) or GIF ("GIF87a", "GIF89a"); nothing for any other start, a
// shorter one included.
std::optional<PictureFormat> PictureFormatOf(std::string_view first_bytes);

}  // namespace velmo
