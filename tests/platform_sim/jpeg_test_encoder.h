// JPEG files made with libjpeg for the tests, at quality 100 without chroma subsampling so that
// flat 8 x 8 blocks come back within a few levels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without declaring them
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "picture_drawing.h"

namespace velmo::sim::picture_test {

struct JpegRecipe {
  int width = 0;
  int height = 0;
  J_COLOR_SPACE input = JCS_RGB;     // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK samples
  J_COLOR_SPACE stored = JCS_YCbCr;  // the colour space written to the file
  bool adobe_marker = true;          // for CMYK and YCCK: whether to say the inks are inverted
  bool progressive = false;
  int luma_h_factor = 1;  // 2 with luma_v_factor 2 stores the colour at quarter resolution (4:2:0)
  int luma_v_factor = 1;
  std::vector<std::uint8_t> samples{};
};

// Owns libjpeg's compressor and the memory it writes to. libjpeg's own error handler ends the
// test program with its message, which is all a test's encoder needs.
class JpegTestEncoder {
 public:
  JpegTestEncoder() {
    info_.err = jpeg_std_error(&errors_);
    jpeg_create_compress(&info_);
  }
  ~JpegTestEncoder() {
    jpeg_destroy_compress(&info_);
    std::free(output_);
  }
  JpegTestEncoder(const JpegTestEncoder&) = delete;
  JpegTestEncoder& operator=(const JpegTestEncoder&) = delete;

  std::string Encode(const JpegRecipe& recipe) {
    const int components = recipe.input == JCS_GRAYSCALE ? 1 : recipe.input == JCS_CMYK ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(recipe.width) * components;
    if (recipe.samples.size() != stride * recipe.height) {
      throw std::invalid_argument("expected " + std::to_string(stride * recipe.height) +
                                  " samples, got " + std::to_string(recipe.samples.size()));
    }
    jpeg_mem_dest(&info_, &output_, &output_size_);
    info_.image_width = static_cast<JDIMENSION>(recipe.width);
    info_.image_height = static_cast<JDIMENSION>(recipe.height);
    info_.input_components = components;
    info_.in_color_space = recipe.input;
    jpeg_set_defaults(&info_);
    jpeg_set_colorspace(&info_, recipe.stored);
    info_.write_Adobe_marker = recipe.adobe_marker ? TRUE : FALSE;
    for (int i = 0; i < info_.num_components; ++i) {
      info_.comp_info[i].h_samp_factor = 1;
      info_.comp_info[i].v_samp_factor = 1;
    }
    info_.comp_info[0].h_samp_factor = recipe.luma_h_factor;
    info_.comp_info[0].v_samp_factor = recipe.luma_v_factor;
    jpeg_set_quality(&info_, 100, TRUE);
    if (recipe.progressive) jpeg_simple_progression(&info_);
    jpeg_start_compress(&info_, TRUE);
    std::vector<std::uint8_t> row(stride);
    while (info_.next_scanline < info_.image_height) {
      const auto first =
          recipe.samples.begin() + static_cast<std::ptrdiff_t>(info_.next_scanline * stride);
      std::copy(first, first + static_cast<std::ptrdiff_t>(stride), row.begin());
      JSAMPROW rows[] = {row.data()};
      jpeg_write_scanlines(&info_, rows, 1);
    }
    jpeg_finish_compress(&info_);
    return std::string(reinterpret_cast<const char*>(output_), output_size_);
  }

 private:
  jpeg_compress_struct info_{};
  jpeg_error_mgr errors_{};
  unsigned char* output_ = nullptr;
  unsigned long output_size_ = 0;
};

inline std::string EncodeJpeg(const JpegRecipe& recipe) { return JpegTestEncoder().Encode(recipe); }

// RGB samples of a drawing, one letter a pixel.
inline std::vector<std::uint8_t> RgbSamples(const std::vector<std::string>& rows) {
  std::vector<std::uint8_t> samples;
  for (const std::string& row : rows) {
    for (const char letter : row) {
      const Colour colour = Named(letter);
      samples.push_back(static_cast<std::uint8_t>(colour.red));
      samples.push_back(static_cast<std::uint8_t>(colour.green));
      samples.push_back(static_cast<std::uint8_t>(colour.blue));
    }
  }
  return samples;
}

// A drawing in RGB, made width x height by enlarging each letter.
inline JpegRecipe RgbJpegSpec(const std::vector<std::string>& rows, int factor) {
  const std::vector<std::string> large = Enlarged(rows, factor);
  JpegRecipe recipe;
  recipe.width = static_cast<int>(large[0].size());
  recipe.height = static_cast<int>(large.size());
  recipe.samples = RgbSamples(large);
  return recipe;
}

// Samples that change from pixel to pixel, so that the compressed data is long.
inline JpegRecipe NoisyJpegSpec(int side) {
  JpegRecipe recipe;
  recipe.width = side;
  recipe.height = side;
  std::uint32_t state = 12345;
  for (int i = 0; i < side * side * 3; ++i) {
    state = state * 1103515245u + 12345u;
    recipe.samples.push_back(static_cast<std::uint8_t>(state >> 24));
  }
  return recipe;
}

// The offset of the first marker of that kind (0xC0 for the baseline frame header, 0xDA for the
// start of scan).
inline std::size_t MarkerAt(const std::string& jpeg, unsigned char kind) {
  const std::size_t at = jpeg.find(std::string{'\xFF', static_cast<char>(kind)});
  if (at == std::string::npos) throw std::invalid_argument("the JPEG has no such marker");
  return at;
}

// The file with its frame header saying another size.
inline std::string WithClaimedSize(std::string jpeg, int width, int height) {
  const std::size_t frame = MarkerAt(jpeg, 0xC0);
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

// The file cut a few bytes into its compressed data.
inline std::string CutAfterScanHeader(const std::string& jpeg) {
  const std::size_t scan = MarkerAt(jpeg, 0xDA);
  const std::size_t length =
      static_cast<unsigned char>(jpeg[scan + 2]) << 8 | static_cast<unsigned char>(jpeg[scan + 3]);
  return jpeg.substr(0, scan + 2 + length + 4);
}

}  // namespace velmo::sim::picture_test
