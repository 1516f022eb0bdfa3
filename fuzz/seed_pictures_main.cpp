// velmo-fuzz-seeds CORPUS_DIR: writes the binary seeds of the picture and movie targets, small
// files in each variant the decoders read, made with the project's own encoders, with libjpeg
// for the JPEG colour spaces those do not write, or byte by byte. The committed seeds came from
// it; run it again only when a decoder learns a new variant.
#include <algorithm>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without declaring them
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/sim/demo/avi_writer.h"
#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/pictures/rgb_image.h"

namespace {

using velmo::sim::RgbImage;

RgbImage Pattern(int width, int height, int seed) {
  RgbImage image{width, height, {}};
  for (int i = 0; i < width * height * 3; ++i) {
    image.pixels.push_back(static_cast<std::uint8_t>(i * 37 + seed * 101));
  }
  return image;
}

void PutU16(std::string& bytes, std::uint32_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8 & 0xFF);
}

void PutU32(std::string& bytes, std::uint32_t value) {
  PutU16(bytes, value & 0xFFFF);
  PutU16(bytes, value >> 16);
}

struct Bmp {
  std::uint32_t header_size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bits = 8;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<std::uint32_t> masks;
  std::string pixels;
};

std::string BmpFile(const Bmp& bmp) {
  std::string headers;
  PutU32(headers, bmp.header_size);
  if (bmp.header_size == 12) {
    PutU16(headers, static_cast<std::uint32_t>(bmp.width));
    PutU16(headers, static_cast<std::uint32_t>(bmp.height));
    PutU16(headers, 1);
    PutU16(headers, bmp.bits);
  } else {
    PutU32(headers, static_cast<std::uint32_t>(bmp.width));
    PutU32(headers, static_cast<std::uint32_t>(bmp.height));
    PutU16(headers, 1);
    PutU16(headers, bmp.bits);
    PutU32(headers, bmp.compression);
    PutU32(headers, static_cast<std::uint32_t>(bmp.pixels.size()));
    PutU32(headers, 2835);
    PutU32(headers, 2835);
    PutU32(headers, bmp.colours_used);
    PutU32(headers, 0);
    for (const std::uint32_t mask : bmp.masks) PutU32(headers, mask);
    headers.resize(std::max<std::size_t>(headers.size(), bmp.header_size), '\0');
  }
  for (const std::uint32_t colour : bmp.palette) {
    headers += static_cast<char>(colour & 0xFF);
    headers += static_cast<char>(colour >> 8 & 0xFF);
    headers += static_cast<char>(colour >> 16 & 0xFF);
    if (bmp.header_size != 12) headers += '\0';
  }
  std::string file = "BM";
  PutU32(file, static_cast<std::uint32_t>(14 + headers.size() + bmp.pixels.size()));
  PutU32(file, 0);
  PutU32(file, static_cast<std::uint32_t>(14 + headers.size()));
  return file + headers + bmp.pixels;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

const std::vector<std::uint32_t> kFourColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

struct JpegVariant {
  J_COLOR_SPACE input;
  int components;
  J_COLOR_SPACE stored;
  bool adobe_marker;
  bool progressive;
};

// libjpeg's own error handler ends the program with its message, which is all a generator needs.
std::string Jpeg(int width, int height, const JpegVariant& variant) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* output = nullptr;
  unsigned long output_size = 0;
  jpeg_mem_dest(&info, &output, &output_size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = variant.components;
  info.in_color_space = variant.input;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, variant.stored);
  info.write_Adobe_marker = variant.adobe_marker ? TRUE : FALSE;
  jpeg_set_quality(&info, 60, TRUE);
  if (variant.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * variant.components));
  while (info.next_scanline < info.image_height) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      row[i] = static_cast<JSAMPLE>(i * 29 + info.next_scanline * 53);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(output), output_size);
  std::free(output);
  return bytes;
}

// The GIF with the interlace flag of its first image descriptor set.
std::string Interlaced(std::string gif) {
  const std::size_t descriptor = gif.find(',', 13);
  gif[descriptor + 9] = static_cast<char>(gif[descriptor + 9] | 0x40);
  return gif;
}

void Write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) {
    std::cerr << "cannot write " << (folder / name) << "\n";
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmo-fuzz-seeds CORPUS_DIR\n";
    return 2;
  }
  using namespace velmo::sim;
  const std::filesystem::path corpus = argv[1];

  const std::filesystem::path bmp = corpus / "bmp";
  Write(bmp, "rgb24.bmp", EncodeBmp24(Pattern(3, 2, 1)));
  Write(bmp, "palette1.bmp",
        BmpFile({40, 9, 2, 1, 0, 0, {0x000000, 0xFFFFFF}, {},
                 Bytes({0xA5, 0x80, 0, 0, 0x5A, 0, 0, 0})}));
  Write(bmp, "palette4.bmp",
        BmpFile({40, 3, 2, 4, 0, 3, {0x112233, 0x445566, 0x778899}, {},
                 Bytes({0x01, 0x20, 0, 0, 0x21, 0x00})}));
  Write(bmp, "palette8_top_down.bmp",
        BmpFile({40, 2, -2, 8, 0, 4, kFourColours, {}, Bytes({0, 1, 0, 0, 2, 3})}));
  Write(bmp, "rle8.bmp",
        BmpFile({40, 6, 3, 8, 1, 4, kFourColours, {},
                 Bytes({3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 1, 2, 3, 0, 0, 0, 1})}));
  Write(bmp, "rle4.bmp",
        BmpFile({40, 5, 2, 4, 2, 4, kFourColours, {},
                 Bytes({5, 0x12, 0, 0, 0, 5, 0x30, 0x21, 0x30, 0, 0, 1})}));
  Write(bmp, "bitfields16.bmp",
        BmpFile({40, 2, 2, 16, 3, 0, {}, {0xF800, 0x07E0, 0x001F},
                 Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x12, 0x34})}));
  Write(bmp, "rgb16.bmp",
        BmpFile({40, 1, 2, 16, 0, 0, {}, {}, Bytes({0x1F, 0x7C, 0, 0, 0xE0, 0x03})}));
  Write(bmp, "bitfields32_v5.bmp",
        BmpFile({124, 2, 1, 32, 3, 0, {}, {0x00FF0000, 0x0000FF00, 0x000000FF},
                 Bytes({1, 2, 3, 0, 4, 5, 6, 0})}));
  Write(bmp, "core_header1.bmp",
        BmpFile({12, 2, 2, 1, 0, 0, {0x000000, 0xFFFFFF}, {}, Bytes({0x40, 0, 0, 0, 0x80})}));

  const std::filesystem::path jpeg = corpus / "jpeg";
  Write(jpeg, "baseline.jpg", EncodeJpeg(Pattern(8, 8, 2), 75));
  Write(jpeg, "partial_blocks.jpg", EncodeJpeg(Pattern(17, 9, 3), 30));
  Write(jpeg, "grey.jpg", Jpeg(9, 7, {JCS_GRAYSCALE, 1, JCS_GRAYSCALE, false, false}));
  Write(jpeg, "cmyk_adobe.jpg", Jpeg(8, 8, {JCS_CMYK, 4, JCS_CMYK, true, false}));
  Write(jpeg, "cmyk_plain.jpg", Jpeg(8, 8, {JCS_CMYK, 4, JCS_CMYK, false, false}));
  Write(jpeg, "ycck.jpg", Jpeg(8, 8, {JCS_CMYK, 4, JCS_YCCK, true, false}));
  Write(jpeg, "progressive.jpg", Jpeg(16, 16, {JCS_RGB, 3, JCS_YCbCr, false, true}));

  const std::filesystem::path gif = corpus / "gif";
  const std::string small_gif = EncodeGif(Pattern(2, 2, 4));
  Write(gif, "small.gif", small_gif);
  Write(gif, "noisy.gif", EncodeGif(Pattern(7, 5, 5)));
  Write(gif, "interlaced.gif", Interlaced(EncodeGif(Pattern(3, 9, 6))));
  Write(gif, "gif87a.gif", "GIF87a" + small_gif.substr(6));

  const std::filesystem::path avi = corpus / "avi";
  Write(avi, "one_frame.avi", EncodeUncompressedAvi({Pattern(2, 2, 7)}, 10));
  const std::string three_frames =
      EncodeUncompressedAvi({Pattern(4, 3, 8), Pattern(4, 3, 9), Pattern(4, 3, 10)}, 30);
  Write(avi, "three_frames.avi", three_frames);
  Write(avi, "cut_in_movie_data.avi", three_frames.substr(0, three_frames.size() / 2));
  return 0;
}
