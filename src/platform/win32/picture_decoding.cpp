// WIC decoding: decoder from the file, its format checked, first frame, size check, then only the
// chosen rectangle converted to 32bppBGR straight into a bitmap of that rectangle's size: the
// converter works on the rectangle it is asked for, so no picture-sized buffer of ours is made.
#include "platform/win32/picture_decoding.h"

#include "core/failure.h"
#include "platform/win32/win32_error.h"

namespace velmo::win32 {

PictureDecoder::PictureDecoder() {
  CheckResult(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                               IID_PPV_ARGS(factory_.GetAddressOf())),
              "creating the imaging factory");
}

DecodedPicture PictureDecoder::Decode(const std::wstring& path, const WindowChooser& choose) {
  ComPtr<IWICBitmapDecoder> decoder;
  CheckResult(factory_->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.GetAddressOf()),
              "no decoder for the picture");
  // WIC decodes every format installed (PNG, TIFF, HEIC and more); the saver shows the three it
  // names, as the simulated desktop does.
  GUID container{};
  CheckResult(decoder->GetContainerFormat(&container), "reading the picture's format");
  if (container != GUID_ContainerFormatBmp && container != GUID_ContainerFormatJpeg &&
      container != GUID_ContainerFormatGif) {
    throw Failure("not a BMP, JPEG or GIF picture");
  }
  ComPtr<IWICBitmapFrameDecode> frame;
  CheckResult(decoder->GetFrame(0, frame.GetAddressOf()), "reading the picture's first frame");
  UINT width = 0;
  UINT height = 0;
  CheckResult(frame->GetSize(&width, &height), "reading the picture's size");
  if (width == 0 || height == 0) throw Failure("picture has no pixels");
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<std::int64_t>(width) * height > kMaxPicturePixels) {
    throw Failure("picture too large: " + std::to_string(width) + "x" + std::to_string(height));
  }

  DecodedPicture picture;
  picture.size = PictureSize{static_cast<int>(width), static_cast<int>(height)};
  picture.window = choose(picture.size);
  if (!picture.window.Empty() && (picture.window.left < 0 || picture.window.top < 0 ||
                                  !WholePicture(picture.size).Contains(picture.window))) {
    throw Failure("the part of the picture to keep lies outside it");
  }
  // With nothing to keep, one pixel is still decoded, so that a file whose pixels cannot be
  // decoded fails all the same.
  const PictureWindow decoded = picture.window.Empty() ? PictureWindow{0, 0, 1, 1} : picture.window;

  ComPtr<IWICFormatConverter> converter;
  CheckResult(factory_->CreateFormatConverter(converter.GetAddressOf()), "creating a format converter");
  CheckResult(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                    0.0, WICBitmapPaletteTypeCustom),
              "converting the picture to 32-bit colour");

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = decoded.width;
  // A negative height makes the rows run top-down, as WIC delivers them.
  info.bmiHeader.biHeight = -decoded.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  picture.bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!picture.bitmap || pixels == nullptr) ThrowLastError("no memory for the picture's bitmap");
  const UINT stride = static_cast<UINT>(decoded.width) * 4;
  const WICRect rectangle{decoded.left, decoded.top, decoded.width, decoded.height};
  CheckResult(converter->CopyPixels(&rectangle, stride, stride * static_cast<UINT>(decoded.height),
                                    static_cast<BYTE*>(pixels)),
              "decoding the picture's pixels");
  // GDI must see the pixels written behind its back before it next reads the bitmap.
  GdiFlush();
  return picture;
}

}  // namespace velmo::win32
