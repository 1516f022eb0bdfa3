// Bounds-checked little-endian reads from a BMP file: a read past the end is a Failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/failure.h"

namespace velmo::sim {

// Holds a view, not a copy, so the bytes must outlive the reader. Each public read takes an
// absolute offset and passes Require before touching a byte.
class BmpBytes {
 public:
  explicit BmpBytes(std::string_view bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }

  std::uint8_t U8(std::size_t at) const {
    Require(at, 1);
    return static_cast<std::uint8_t>(bytes_[at]);
  }
  std::uint16_t U16(std::size_t at) const {
    Require(at, 2);
    return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    Require(at, 4);
    return Byte(at) | Byte(at + 1) << 8 | Byte(at + 2) << 16 | Byte(at + 3) << 24;
  }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

 private:
  // Unchecked, so callers run Require first. The uint8_t cast stops bytes from 0x80 up
  // sign-extending.
  std::uint32_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }

  void Require(std::size_t at, std::size_t count) const {
    // Subtracting after the first test cannot wrap, as at + count could.
    if (at > bytes_.size() || bytes_.size() - at < count) throw Failure("BMP file is truncated");
  }

  std::string_view bytes_;
};

}  // namespace velmo::sim
