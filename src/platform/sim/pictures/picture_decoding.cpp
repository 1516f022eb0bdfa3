// The format is told by the file's signature, as Windows' own decoders do, so a JPEG named
// a.bmp still shows. Files are mapped, not read, so that only the pages a decoder looks at are
// brought in: the signature's, the headers', and the rows it decodes.
#include "platform/sim/pictures/picture_decoding.h"

#include <new>
#include <optional>

#include "core/failure.h"
#include "platform/sim/pictures/bmp_decoder.h"
#include "platform/sim/pictures/gif_decoder.h"
#include "platform/sim/pictures/jpeg_decoder.h"
#include "platform/sim/files/mapped_file.h"
#include "saver/picture_format.h"

namespace velmo::sim {
namespace {

using Decoder = PicturePart (*)(std::string_view, const WindowChooser&);

Decoder DecoderFor(std::string_view bytes) {
  if (bytes.empty()) throw Failure("picture file is empty");
  const std::optional<PictureFormat> format = PictureFormatOf(bytes);
  if (!format) throw Failure("not a BMP, JPEG or GIF picture");
  switch (*format) {
    case PictureFormat::kBmp:
      return DecodeBmp;
    case PictureFormat::kJpeg:
      return DecodeJpeg;
    case PictureFormat::kGif:
      return DecodeGif;
  }
  throw Failure("not a BMP, JPEG or GIF picture");
}

}  // namespace

PicturePart DecodePicture(std::string_view bytes, const WindowChooser& choose) {
  const Decoder decode = DecoderFor(bytes);
  try {
    return decode(bytes, choose);
  } catch (const std::bad_alloc&) {
    throw Failure("not enough memory for the picture");
  }
}

RgbImage DecodePicture(std::string_view bytes) { return DecodePicture(bytes, KeepWhole).pixels; }

PicturePart DecodePictureFile(const std::string& host_path, const WindowChooser& choose) {
  const MappedFile file(host_path);
  return DecodePicture(file.Bytes(), choose);
}

RgbImage DecodePictureFile(const std::string& host_path) { return DecodePictureFile(host_path, KeepWhole).pixels; }

}  // namespace velmo::sim
