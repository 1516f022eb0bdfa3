// Picture files for the tests, made on the spot.
#pragma once

#include <cstdint>
#include <filesystem>

namespace velmo::testing {

// Writes a BMP of one colour; the file's kind follows the name's extension (.bmp, .jpg, .gif).
void WritePicture(const std::filesystem::path& path, int width, int height,
                  std::uint8_t red = 200, std::uint8_t green = 120, std::uint8_t blue = 40);

}  // namespace velmo::testing
