// The format is told by the file's signature, as Windows' own decoders do, so a JPEG named
// a.bmp still shows. Files are read a part at a time as the decoder asks, not mapped: a decoder
// reads the signature, the headers and the rows it decodes, and a file that another program
// cuts short meanwhile gives a failed read, where a mapping would end the program with SIGBUS.
#include "platform/sim/pictures/picture_decoding.h"

#include <new>
#include <optional>

#include "core/failure.h"
#include "platform/sim/files/picture_file.h"
#include "platform/sim/pictures/bmp_decoder.h"
#include "platform/sim/pictures/gif_decoder.h"
#include "platform/sim/pictures/jpeg_decoder.h"
#include "saver/picture_format.h"

namespace velmo::sim {
namespace {

using Decoder = PicturePart (*)(const PictureBytes&, const WindowChooser&);

Decoder DecoderFor(const PictureBytes& bytes) {
  const std::string signature = bytes.Prefix(kPictureSignatureBytes);
  if (signature.empty()) throw Failure("picture file is empty");
  const std::optional<PictureFormat> format = PictureFormatOf(signature);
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

PicturePart Decode(const PictureBytes& bytes, const WindowChooser& choose) {
  const Decoder decode = DecoderFor(bytes);
  try {
    return decode(bytes, choose);
  } catch (const std::bad_alloc&) {
    throw Failure("not enough memory for the picture");
  }
}

}  // namespace

PicturePart DecodePicture(std::string_view bytes, const WindowChooser& choose) { return Decode(bytes, choose); }

RgbImage DecodePicture(std::string_view bytes) { return DecodePicture(bytes, KeepWhole).pixels; }

PicturePart DecodePictureFile(const std::string& host_path, const WindowChooser& choose) {
  PictureFile file(host_path);
  PicturePart part = Decode(PictureBytes(file), choose);
  // A file rewritten while it was read may still have decoded, from parts of both versions.
  file.CheckUnchanged();
  return part;
}

RgbImage DecodePictureFile(const std::string& host_path) { return DecodePictureFile(host_path, KeepWhole).pixels; }

}  // namespace velmo::sim
