// The BMP decoder of the simulated desktop, through DecodePicture.
//
// Input: a BMP file.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmo::fuzz::CheckPicture(velmo::fuzz::AsText(data, size), "BM");
  return 0;
}
