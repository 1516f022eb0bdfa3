// WIC decoding: the format from the file's first bytes, Windows' own decoder of it, first frame,
// size check, then only the chosen rectangle converted to 32bppBGR straight into a bitmap of that
// rectangle's size: the converter works on the rectangle it is asked for, so no picture-sized
// buffer of ours is made.
#include "platform/win32/pictures/picture_decoding.h"

#include <optional>
#include <string_view>

#include "core/failure.h"
#include "platform/win32/system/error.h"
#include "saver/picture_format.h"

namespace velmo::win32 {

PictureDecoder::PictureDecoder() {
  CheckResult(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                               IID_PPV_ARGS(factory_.GetAddressOf())),
              "creating the imaging factory");
}

namespace {

struct BuiltInDecoder {
  GUID container;
  CLSID decoder;
};

BuiltInDecoder BuiltInDecoderOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kBmp:
      return {GUID_ContainerFormatBmp, CLSID_WICBmpDecoder};
    case PictureFormat::kJpeg:
      return {GUID_ContainerFormatJpeg, CLSID_WICJpegDecoder};
    case PictureFormat::kGif:
      return {GUID_ContainerFormatGif, CLSID_WICGifDecoder};
  }
  throw Failure("not a BMP, JPEG or GIF picture");
}

// One pixel of a row copied out, so that the decoder has decoded the file up to that row.
void DecodeRow(IWICBitmapSource& source, int row) {
  BYTE pixel[4];
  const WICRect one{0, row, 1, 1};
  CheckResult(source.CopyPixels(&one, sizeof pixel, sizeof pixel, pixel), "decoding the picture's pixels");
}

}  // namespace

DecodedPicture PictureDecoder::Decode(const std::wstring& path, const WindowChooser& choose) {
  ComPtr<IWICStream> stream;
  CheckResult(factory_->CreateStream(stream.GetAddressOf()), "creating a stream for the picture");
  CheckResult(stream->InitializeFromFilename(path.c_str(), GENERIC_READ), "opening the picture file");
  // The format comes from the file's first bytes, and only Windows' own decoder of that format
  // reads it: any other codec installed (camera RAW packs, HEIF, a vendor's JPEG) never sees it.
  char first_bytes[kPictureSignatureBytes] = {};
  ULONG read = 0;
  CheckResult(stream->Read(first_bytes, sizeof first_bytes, &read), "reading the picture file");
  const std::optional<PictureFormat> format = PictureFormatOf(std::string_view(first_bytes, read));
  if (!format) throw Failure("not a BMP, JPEG or GIF picture");
  CheckResult(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), "rewinding the picture file");
  const BuiltInDecoder built_in = BuiltInDecoderOf(*format);
  ComPtr<IWICBitmapDecoder> decoder;
  CheckResult(factory_->CreateDecoder(built_in.container, &GUID_VendorMicrosoftBuiltIn, decoder.GetAddressOf()),
              "no decoder of Windows' own for the picture");
  // The vendor is only a preference: where Windows' own decoder is missing another may come.
  ComPtr<IWICBitmapDecoderInfo> decoder_info;
  CheckResult(decoder->GetDecoderInfo(decoder_info.GetAddressOf()), "reading the decoder's information");
  CLSID decoder_class{};
  CheckResult(decoder_info->GetCLSID(&decoder_class), "reading the decoder's class");
  if (decoder_class != built_in.decoder) throw Failure("the picture's decoder is not Windows' own");
  CheckResult(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand), "decoding the picture");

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
  // WIC decodes no further than the rows it is asked for: the first and the last row are asked
  // for as well, top to bottom as a JPEG decodes, so that a file damaged outside the part kept
  // still fails (a bottom-up BMP keeps its first row last in the file).
  const int last_row = static_cast<int>(height) - 1;
  if (decoded.top > 0) DecodeRow(*converter.Get(), 0);
  const WICRect rectangle{decoded.left, decoded.top, decoded.width, decoded.height};
  CheckResult(converter->CopyPixels(&rectangle, stride, stride * static_cast<UINT>(decoded.height),
                                    static_cast<BYTE*>(pixels)),
              "decoding the picture's pixels");
  if (decoded.top + decoded.height - 1 < last_row) DecodeRow(*converter.Get(), last_row);
  // GDI must see the pixels written behind its back before it next reads the bitmap.
  GdiFlush();
  return picture;
}

}  // namespace velmo::win32
