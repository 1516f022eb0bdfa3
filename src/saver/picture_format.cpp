// The signatures of BMP, JPEG and GIF files.
#include "saver/picture_format.h"

namespace velmo {

std::optional<PictureFormat> PictureFormatOf(std::string_view first_bytes) {
  if (first_bytes.starts_with("BM")) return PictureFormat::kBmp;
  if (first_bytes.starts_with("\xFF\xD8\xFF")) return PictureFormat::kJpeg;
  if (first_bytes.starts_with("GIF87a") || first_bytes.starts_with("GIF89a")) return PictureFormat::kGif;
  return std::nullopt;
}

}  // namespace velmo
