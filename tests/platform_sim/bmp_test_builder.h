// BMP files put together byte by byte for the tests: headers from a few fields, pixel bytes
// exactly as the test writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture_drawing.h"

namespace velmo::sim::picture_test {

struct BmpRecipe {
  std::uint32_t header_size = 40;  // 12, 40, 108 or 124
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  std::uint32_t colours_used = 0;
  std::string palette{};               // one colour letter an entry
  std::vector<std::uint32_t> masks{};  // red, green, blue
  std::vector<std::uint8_t> pixels{};  // as stored, row padding included
};

inline void PutU16(std::string& bytes, std::uint32_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8 & 0xFF);
}

inline void PutU32(std::string& bytes, std::uint32_t value) {
  PutU16(bytes, value & 0xFFFF);
  PutU16(bytes, value >> 16);
}

inline void PatchU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  std::string field;
  PutU32(field, value);
  bytes.replace(at, 4, field);
}

inline std::string BuildBmp(const BmpRecipe& recipe) {
  std::string bytes = "BM";
  PutU32(bytes, 0);  // file size, patched below
  PutU32(bytes, 0);
  PutU32(bytes, 0);  // pixel data offset, patched below
  PutU32(bytes, recipe.header_size);
  if (recipe.header_size == 12) {
    PutU16(bytes, static_cast<std::uint32_t>(recipe.width));
    PutU16(bytes, static_cast<std::uint32_t>(recipe.height));
    PutU16(bytes, 1);
    PutU16(bytes, recipe.bits);
  } else {
    PutU32(bytes, static_cast<std::uint32_t>(recipe.width));
    PutU32(bytes, static_cast<std::uint32_t>(recipe.height));
    PutU16(bytes, 1);
    PutU16(bytes, recipe.bits);
    PutU32(bytes, recipe.compression);
    PutU32(bytes, static_cast<std::uint32_t>(recipe.pixels.size()));
    PutU32(bytes, 2835);  // 72 dpi
    PutU32(bytes, 2835);
    PutU32(bytes, recipe.colours_used);
    PutU32(bytes, 0);
    // The 40-byte header keeps its masks after itself, the longer ones inside.
    for (const std::uint32_t mask : recipe.masks) PutU32(bytes, mask);
    if (recipe.header_size > 40) bytes.resize(14 + recipe.header_size, '\0');
  }
  for (const char letter : recipe.palette) {
    const Colour colour = Named(letter);
    bytes += static_cast<char>(colour.blue);
    bytes += static_cast<char>(colour.green);
    bytes += static_cast<char>(colour.red);
    if (recipe.header_size != 12) bytes += '\0';
  }
  PatchU32(bytes, 10, static_cast<std::uint32_t>(bytes.size()));
  bytes.append(recipe.pixels.begin(), recipe.pixels.end());
  PatchU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

}  // namespace velmo::sim::picture_test
