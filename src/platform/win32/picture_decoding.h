// Pictures decoded by the Windows Imaging Component into a bitmap the saver can copy to the
// screen.
#pragma once

#include <wincodec.h>

#include <cstdint>
#include <string>

#include "platform/win32/win32_handles.h"

namespace velmo::win32 {

inline constexpr std::int64_t kMaxPicturePixels = 128'000'000;  // above this a picture is refused
inline constexpr int kMaxPictureSide = 32'768;                   // above this on either side, refused

// A decoded picture: a 32-bit device-independent bitmap of its own size.
struct DecodedPicture {
  UniqueBitmap bitmap;
  int width = 0;
  int height = 0;
};

class PictureDecoder {
 public:
  PictureDecoder();
  // The first frame of a BMP, JPEG or GIF file, told by its content whatever its name. A missing
  // or undecodable file is a Failure, and so is a file of any other format WIC knows, and an
  // unreasonable size, found from the header before any pixel is decoded.
  DecodedPicture Decode(const std::wstring& path);

 private:
  ComPtr<IWICImagingFactory> factory_;
};

}  // namespace velmo::win32
