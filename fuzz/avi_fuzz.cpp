// The AVI header reader: a Failure, or a movie whose size, frame count and length lie within the
// reader's limits; and a read from the file's first bytes alone never disagrees with a read of
// the whole file.
//
// Input: an AVI file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "fuzz_check.h"
#include "platform/sim/movies/avi_header.h"

namespace velmo::fuzz {
namespace {

constexpr long long kLargestSide = 32768;

template <typename Read>
std::optional<sim::AviInfo> ReadOrFailure(Read read) {
  try {
    return read();
  } catch (const Failure&) {
    return std::nullopt;
  }
}

std::string Described(const sim::AviInfo& info) {
  return std::to_string(info.width) + " x " + std::to_string(info.height) + ", " +
         std::to_string(info.frame_count) + " frames, " + std::to_string(info.duration_ms) + " ms";
}

bool Same(const sim::AviInfo& a, const sim::AviInfo& b) {
  return a.width == b.width && a.height == b.height && a.frame_count == b.frame_count &&
         a.duration_ms == b.duration_ms;
}

void RequireWithinLimits(const sim::AviInfo& info) {
  // A frame lasts at most 2^32 - 1 microseconds.
  const long long longest = (static_cast<long long>(info.frame_count) * 4294967295LL + 500) / 1000;
  if (info.width < 1 || info.width > kLargestSide || info.height < 1 ||
      info.height > kLargestSide || info.frame_count < 1 || info.duration_ms < 0 ||
      info.duration_ms > longest) {
    Broken("the header reader gave a movie of " + Described(info) + ", outside its limits");
  }
}

}  // namespace
}  // namespace velmo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmo::fuzz;
  const std::string_view bytes = AsText(data, size);
  const std::optional<velmo::sim::AviInfo> whole =
      ReadOrFailure([&] { return velmo::sim::ReadAviHeader(bytes); });
  if (whole) RequireWithinLimits(*whole);

  for (const std::size_t cut : {size / 2, size - std::min<std::size_t>(size, 3)}) {
    const std::optional<velmo::sim::AviInfo> from_start = ReadOrFailure(
        [&] { return velmo::sim::ReadAviHeaderFromStart(bytes.substr(0, cut), size); });
    if (from_start && (!whole || !Same(*from_start, *whole))) {
      Broken("the first " + std::to_string(cut) + " of " + std::to_string(size) + " bytes gave " +
             Described(*from_start) + ", the whole file " +
             (whole ? Described(*whole) : "a failure"));
    }
  }
  return 0;
}
