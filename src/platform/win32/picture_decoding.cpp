// WIC decoding: decoder from the file, its format checked, first frame, size check, conversion to
// 32bppBGR straight into the bitmap's pixels.
#include "platform/win32/picture_decoding.h"

#include "core/failure.h"
#include "platform/win32/win32_error.h"

namespace velmo::win32 {

PictureDecoder::PictureDecoder() {
  CheckResult(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                               IID_PPV_ARGS(factory_.GetAddressOf())),
              "creating the imaging factory");
}

DecodedPicture PictureDecoder::Decode(const std::wstring& path) {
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

  ComPtr<IWICFormatConverter> converter;
  CheckResult(factory_->CreateFormatConverter(converter.GetAddressOf()), "creating a format converter");
  CheckResult(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                    0.0, WICBitmapPaletteTypeCustom),
              "converting the picture to 32-bit colour");

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A negative height makes the rows run top-down, as WIC delivers them.
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  DecodedPicture picture;
  picture.bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!picture.bitmap || pixels == nullptr) ThrowLastError("no memory for the picture's bitmap");
  const UINT stride = width * 4;
  CheckResult(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels)),
              "decoding the picture's pixels");
  // GDI must see the pixels written behind its back before it next reads the bitmap.
  GdiFlush();
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  return picture;
}

}  // namespace velmo::win32
