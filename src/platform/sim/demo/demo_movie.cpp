// The demo movie's frames: the ball's path and the background are worked out per frame.
#include "platform/sim/demo/demo_movie.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/sim/demo/avi_writer.h"
#include "platform/sim/pictures/rgb_image.h"

namespace velmo::sim {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFramesPerSecond = 10;
constexpr int kFrameCount = 30;
constexpr double kRadius = 14.0;

// Blue at the top fading to black at the bottom.
std::uint8_t BlueOfRow(int y) {
  return static_cast<std::uint8_t>(std::lround(255.0 * (kHeight - 1 - y) / (kHeight - 1)));
}

RgbImage DrawFrame(int frame) {
  const double progress = static_cast<double>(frame) / (kFrameCount - 1);
  const double centre_x = kRadius + progress * (kWidth - 2 * kRadius);
  // Two bounces on the way across.
  const double centre_y = kHeight - kRadius -
                          std::abs(std::sin(progress * 2 * std::numbers::pi)) * (kHeight / 2.0);
  RgbImage image{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 3)};
  std::uint8_t* pixel = image.pixels.data();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x, pixel += 3) {
      const bool in_ball = std::hypot(x + 0.5 - centre_x, y + 0.5 - centre_y) <= kRadius;
      pixel[0] = in_ball ? 230 : 0;
      pixel[1] = in_ball ? 30 : 0;
      pixel[2] = in_ball ? 30 : BlueOfRow(y);
    }
  }
  return image;
}

}  // namespace

std::string DemoMovie() {
  std::vector<RgbImage> frames;
  frames.reserve(kFrameCount);
  for (int frame = 0; frame < kFrameCount; ++frame) frames.push_back(DrawFrame(frame));
  return EncodeUncompressedAvi(frames, kFramesPerSecond);
}

}  // namespace velmo::sim
