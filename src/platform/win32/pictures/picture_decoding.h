// Pictures decoded by the Windows Imaging Component into a bitmap the saver can copy to the
// screen.
#pragma once

#include <wincodec.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/system/handles.h"
#include "program/display_surface.h"
#include "saver/picture_placement.h"

namespace velmo::win32 {

inline constexpr std::int64_t kMaxPicturePixels = 128'000'000;  // above this a picture is refused
inline constexpr int kMaxPictureSide = 32'768;                   // above this on either side, refused

// A picture decoded only in part: a 32-bit device-independent bitmap of the window's size, which
// holds nothing to draw when the window is empty.
struct DecodedPicture {
  UniqueBitmap bitmap;
  PictureSize size;
  PictureWindow window;
};

// Given the picture's size, once read from its header and checked, says which part to keep.
using WindowChooser = std::function<PictureWindow(PictureSize)>;

class PictureDecoder {
 public:
  PictureDecoder();
  // The chosen part of the first frame of a BMP, JPEG or GIF file, told by its content whatever
  // its name. A missing or undecodable file is a Failure, and so is a file of any other format
  // WIC knows, an unreasonable size, found from the header before any pixel is decoded, or a
  // window outside the picture.
  DecodedPicture Decode(const std::wstring& path, const WindowChooser& choose);

 private:
  ComPtr<IWICImagingFactory> factory_;
};

}  // namespace velmo::win32
