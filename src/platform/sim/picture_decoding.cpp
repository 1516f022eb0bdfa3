// The format is told by the file's signature, as Windows' own decoders do, so a JPEG named
// a.bmp still shows.
#include "platform/sim/picture_decoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "core/failure.h"
#include "platform/sim/bmp_decoder.h"
#include "platform/sim/gif_decoder.h"
#include "platform/sim/jpeg_decoder.h"

namespace velmo::sim {
namespace {

using Decoder = RgbImage (*)(std::string_view);

// The longest signature DecoderFor looks at.
constexpr std::size_t kSignatureSize = 6;

Decoder DecoderFor(std::string_view bytes) {
  if (bytes.empty()) throw Failure("picture file is empty");
  if (bytes.starts_with("BM")) return DecodeBmp;
  if (bytes.starts_with("\xFF\xD8\xFF")) return DecodeJpeg;
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return DecodeGif;
  throw Failure("not a BMP, JPEG or GIF picture");
}

void ReadExactly(std::ifstream& file, char* into, std::size_t count, const std::string& host_path) {
  file.read(into, static_cast<std::streamsize>(count));
  if (file.gcount() != static_cast<std::streamsize>(count)) {
    throw Failure("cannot read picture " + host_path);
  }
}

// Checks the signature first, so that a large file of another kind is never read whole.
std::string ReadPictureFile(const std::string& host_path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(host_path, error);
  if (error) throw Failure("cannot read picture " + host_path + ": " + error.message());
  std::ifstream file(host_path, std::ios::binary);
  if (!file) throw Failure("cannot open picture " + host_path);

  const auto head = static_cast<std::size_t>(std::min<std::uintmax_t>(size, kSignatureSize));
  std::string bytes(head, '\0');
  ReadExactly(file, bytes.data(), head, host_path);
  DecoderFor(bytes);
  bytes.resize(static_cast<std::size_t>(size));
  ReadExactly(file, bytes.data() + head, bytes.size() - head, host_path);
  return bytes;
}

}  // namespace

RgbImage DecodePicture(std::string_view bytes) {
  const Decoder decode = DecoderFor(bytes);
  try {
    return decode(bytes);
  } catch (const std::bad_alloc&) {
    throw Failure("not enough memory for the picture");
  }
}

RgbImage DecodePictureFile(const std::string& host_path) {
  try {
    return DecodePicture(ReadPictureFile(host_path));
  } catch (const std::bad_alloc&) {
    throw Failure("not enough memory to read the picture " + host_path);
  }
}

}  // namespace velmo::sim
