// Drawing speed of the simulated screen: the line-sweep erase's densest pass fills a 4K screen
// with strokes 2 pixels apart, of the default line thickness, and a frame dump writes the whole
// screen as a PNG.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/sim/desktop/framebuffer.h"
#include "platform/sim/desktop/png_writer.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kDefaultLineThickness = 2;

void BM_HorizontalPassEvery2Pixels(benchmark::State& state) {
  velmo::sim::Framebuffer screen(kWidth, kHeight);
  for (auto _ : state) {
    for (int y = 0; y <= kHeight; y += 2) screen.DrawStroke(-5, y, kWidth, y, kDefaultLineThickness);
    benchmark::DoNotOptimize(screen.Image().pixels.data());
  }
}
BENCHMARK(BM_HorizontalPassEvery2Pixels)->Unit(benchmark::kMillisecond);

void BM_VerticalPassEvery2Pixels(benchmark::State& state) {
  velmo::sim::Framebuffer screen(kWidth, kHeight);
  for (auto _ : state) {
    for (int x = 0; x <= kWidth; x += 2) screen.DrawStroke(x, -5, x, kHeight, kDefaultLineThickness);
    benchmark::DoNotOptimize(screen.Image().pixels.data());
  }
}
BENCHMARK(BM_VerticalPassEvery2Pixels)->Unit(benchmark::kMillisecond);

void BM_SlantedAcrossTheScreen(benchmark::State& state) {
  velmo::sim::Framebuffer screen(kWidth, kHeight);
  for (auto _ : state) {
    screen.DrawStroke(-1e9, -1e9, 1e9, 1e9 + 7, 16);
    benchmark::DoNotOptimize(screen.Image().pixels.data());
  }
}
BENCHMARK(BM_SlantedAcrossTheScreen)->Unit(benchmark::kMillisecond);

void BM_WritePngOf1024x768(benchmark::State& state) {
  velmo::sim::Framebuffer screen(1024, 768);
  for (int y = 0; y <= 768; y += 16) screen.DrawStroke(0, y, 1024, y, 2);
  const std::string path =
      (std::filesystem::temp_directory_path() / "velmo-framebuffer-bench.png").string();
  for (auto _ : state) velmo::sim::WritePng(path, screen.Image());
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePngOf1024x768)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
