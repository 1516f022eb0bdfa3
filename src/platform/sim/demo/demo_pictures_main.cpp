// velmo-demo-pictures OUTDIR: draws the bundled demo pictures and writes them into OUTDIR as a
// mix of JPEG, BMP and GIF files. Every picture is computed from fixed numbers and seeds, so
// a run gives the same files every time.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "core/failure.h"
#include "platform/sim/demo/demo_movie.h"
#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/pictures/rgb_image.h"

namespace {

using velmo::sim::RgbImage;

constexpr int kJpegQuality = 85;

// ---- Colours and a floating-point canvas ----

struct Rgb {
  double r, g, b;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

Rgb Mix(Rgb a, Rgb b, double t) { return a * (1.0 - t) + b * t; }

double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Coverage of a shape's edge one pixel wide: 1 well inside (signed distance below 0), 0 well
// outside, so edges come out smooth.
double Inside(double signed_distance) { return SmoothStep(0.75, -0.75, signed_distance); }

struct GradientStop {
  double at;
  Rgb colour;
};

Rgb Gradient(const std::vector<GradientStop>& stops, double t) {
  if (t <= stops.front().at) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const double span = stops[i].at - stops[i - 1].at;
      return Mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / span);
    }
  }
  return stops.back().colour;
}

using Shader = std::function<Rgb(double x, double y)>;

class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  // Each pixel the mean of samples x samples points of the shader spread over it.
  void Shade(const Shader& shader, int samples) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        Rgb sum{0, 0, 0};
        for (int sy = 0; sy < samples; ++sy) {
          for (int sx = 0; sx < samples; ++sx) {
            sum = sum + shader(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          }
        }
        At(x, y) = sum * (1.0 / (samples * samples));
      }
    }
  }

  // Adds a soft round spot of light, for stars.
  void AddGlow(double cx, double cy, double radius, Rgb colour) {
    const int reach = static_cast<int>(std::ceil(radius * 3.0));
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
      for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        const double dx = x + 0.5 - cx;
        const double dy = y + 0.5 - cy;
        At(x, y) = At(x, y) + colour * std::exp(-(dx * dx + dy * dy) / (2 * radius * radius));
      }
    }
  }

  RgbImage ToImage() const {
    RgbImage image{width_, height_, {}};
    image.pixels.reserve(pixels_.size() * 3);
    for (const Rgb& pixel : pixels_) {
      for (double channel : {pixel.r, pixel.g, pixel.b}) {
        image.pixels.push_back(
            static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 255.0))));
      }
    }
    return image;
  }

 private:
  Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// A small generator of our own, so that the star field is the same with every standard
// library (the distributions of <random> are not).
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

// Smooth value noise in [0, 1] over a grid of one unit, a few octaves deep.
double LatticeValue(int x, int y) {
  std::uint64_t h =
      static_cast<std::uint64_t>(x) * 0x8DA6B343ULL ^ static_cast<std::uint64_t>(y) * 0xD8163841ULL;
  h = (h ^ (h >> 13)) * 0x5BD1E995ULL;
  return static_cast<double>((h ^ (h >> 15)) & 0xFFFF) / 65535.0;
}

double ValueNoise(double x, double y) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const double tx = SmoothStep(0, 1, x - fx);
  const double ty = SmoothStep(0, 1, y - fy);
  const double top = LatticeValue(ix, iy) * (1 - tx) + LatticeValue(ix + 1, iy) * tx;
  const double bottom = LatticeValue(ix, iy + 1) * (1 - tx) + LatticeValue(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

double LayeredNoise(double x, double y) {
  double sum = 0;
  double weight = 0.5;
  for (int octave = 0; octave < 4; ++octave) {
    sum += ValueNoise(x, y) * weight;
    x *= 2.03;
    y *= 2.03;
    weight *= 0.5;
  }
  return sum / 0.9375;
}

// ---- The pictures ----

// 夕日: the sun going down behind layered hills under an evening sky.
RgbImage Sunset() {
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  const std::vector<GradientStop> sky = {
      {0.0, {38, 28, 84}}, {0.45, {150, 62, 122}}, {0.8, {240, 122, 72}}, {1.0, {255, 192, 112}}};
  const double horizon = 0.70 * kHeight;
  const double sun_x = 0.62 * kWidth;
  const double sun_y = 0.60 * kHeight;
  const double sun_radius = 56;
  struct Hill {
    double base, swell, ripple, phase;
    Rgb colour;
  };
  const Hill hills[] = {{0.63 * kHeight, 18, 9, 1.0, {128, 62, 104}},
                        {0.73 * kHeight, 24, 10, 0.4, {76, 36, 74}},
                        {0.85 * kHeight, 28, 7, 2.2, {30, 14, 36}}};

  Canvas canvas(kWidth, kHeight);
  canvas.Shade(
      [&](double x, double y) {
        Rgb colour = Gradient(sky, y / horizon);
        const double sun_distance = std::hypot(x - sun_x, y - sun_y);
        if (sun_distance > sun_radius) {
          colour =
              colour + Rgb{255, 150, 70} * (0.55 * std::exp(-(sun_distance - sun_radius) / 70.0));
        }
        colour = Mix(colour, Rgb{255, 238, 186}, Inside(sun_distance - sun_radius));
        for (const Hill& hill : hills) {
          const double top = hill.base + hill.swell * std::sin(x / 110.0 + hill.phase) +
                             hill.ripple * std::sin(x / 37.0 + 2.0 * hill.phase);
          colour = Mix(colour, hill.colour, Inside(top - y));
        }
        return colour;
      },
      2);
  return canvas.ToImage();
}

// 青海波: the wave pattern of overlapping fans of rings, each row drawn over the one above.
RgbImage WavePattern() {
  constexpr int kWidth = 800;
  constexpr int kHeight = 600;
  constexpr double kRadius = 50;
  constexpr double kBand = kRadius / 5;
  // Palette colours of the GIF, so the flat areas come out exact.
  const Rgb indigo{0, 51, 102};
  const Rgb pale{153, 204, 255};
  const Rgb rim{255, 255, 255};

  Canvas canvas(kWidth, kHeight);
  canvas.Shade(
      [&](double x, double y) {
        // Rows lie half a radius apart and every other row shifts by a radius; a point shows
        // the lowest row whose circle reaches it.
        const int lowest_row = static_cast<int>(std::floor((y + kRadius) / (kRadius / 2)));
        for (int row = lowest_row; row >= lowest_row - 4; --row) {
          const double cy = row * kRadius / 2;
          const double shift = (row % 2 != 0) ? kRadius : 0.0;
          const double cx = std::round((x - shift) / (2 * kRadius)) * 2 * kRadius + shift;
          const double distance = std::hypot(x - cx, y - cy);
          if (distance > kRadius) continue;
          if (distance > kRadius - 3) return rim;
          const int band = static_cast<int>(distance / kBand);
          return band % 2 == 0 ? indigo : pale;
        }
        return indigo;
      },
      2);
  return canvas.ToImage();
}

// 水紋: rings spreading on a pond from three drops, with cherry petals afloat.
RgbImage Ripples() {
  constexpr int kWidth = 480;
  constexpr int kHeight = 360;
  struct Drop {
    double x, y, phase;
  };
  const Drop drops[] = {{150, 130, 0.0}, {340, 230, 1.7}, {400, 80, 3.1}};
  struct Petal {
    double x, y, angle;
  };
  const Petal petals[] = {{92, 260, 0.4},  {230, 70, 2.1}, {300, 300, 1.2},
                          {420, 170, 2.8}, {60, 90, 1.9},  {250, 190, 0.9}};
  const Rgb deep{12, 58, 88};
  const Rgb light{118, 196, 206};
  const Rgb petal_pink{250, 196, 210};

  Canvas canvas(kWidth, kHeight);
  canvas.Shade(
      [&](double x, double y) {
        double wave = 0;
        for (const Drop& drop : drops) {
          const double distance = std::hypot(x - drop.x, y - drop.y);
          wave += std::cos(distance / 7.0 - drop.phase) * std::exp(-distance / 140.0);
        }
        Rgb colour = Mix(deep, light, std::clamp(0.45 + 0.3 * wave + 0.25 * y / kHeight, 0.0, 1.0));
        for (const Petal& petal : petals) {
          // An ellipse in the petal's own frame, notched at its outer tip.
          const double dx = x - petal.x;
          const double dy = y - petal.y;
          const double u = dx * std::cos(petal.angle) + dy * std::sin(petal.angle);
          const double v = -dx * std::sin(petal.angle) + dy * std::cos(petal.angle);
          const double ellipse = std::hypot(u / 11.0, v / 6.5) - 1.0;
          const double notch = 2.6 - std::hypot(u - 11.0, v);
          colour = Mix(colour,
                       Mix(petal_pink, Rgb{255, 235, 240}, std::clamp(-u / 22.0 + 0.5, 0.0, 1.0)),
                       Inside(std::max(ellipse * 6.5, notch)));
        }
        return colour;
      },
      2);
  return canvas.ToImage();
}

// 星空: a night sky with the Milky Way, a crescent moon and stars over a mountain ridge.
RgbImage NightSky() {
  constexpr int kWidth = 1024;
  constexpr int kHeight = 768;
  constexpr std::uint64_t kStarSeed = 20240707;
  constexpr int kStarCount = 900;
  const double moon_x = 0.80 * kWidth;
  const double moon_y = 0.18 * kHeight;
  const double moon_radius = 38;
  const auto ridge = [](double x) {
    return 0.86 * kHeight - 34 * std::sin(x / 160.0 + 0.6) - 16 * std::sin(x / 53.0 + 1.9) -
           6 * std::sin(x / 17.0);
  };
  const std::vector<GradientStop> sky = {
      {0.0, {4, 8, 28}}, {0.7, {16, 30, 70}}, {1.0, {34, 52, 98}}};

  Canvas canvas(kWidth, kHeight);
  canvas.Shade(
      [&](double x, double y) {
        Rgb colour = Gradient(sky, y / (0.86 * kHeight));
        // The Milky Way: a cloudy band from the lower left to the upper right.
        const double across = (x * 0.55 + y * 0.83 - 560.0);
        const double band = std::exp(-across * across / (2 * 110.0 * 110.0));
        colour =
            colour + Rgb{120, 112, 150} * (band * std::pow(LayeredNoise(x / 90.0, y / 90.0), 2.2));
        const double moon_distance = std::hypot(x - moon_x, y - moon_y);
        colour = colour + Rgb{90, 90, 70} *
                              (0.5 * std::exp(-std::max(0.0, moon_distance - moon_radius) / 45.0));
        const double shadow_distance = std::hypot(x - moon_x - 15, y - moon_y + 9);
        const double crescent =
            std::max(moon_distance - moon_radius, moon_radius - 2 - shadow_distance);
        colour = Mix(colour, Rgb{250, 242, 204}, Inside(crescent));
        return Mix(colour, Rgb{5, 8, 16}, Inside(ridge(x) - y));
      },
      2);

  SplitMix64 random(kStarSeed);
  for (int i = 0; i < kStarCount; ++i) {
    const double x = random.Unit() * kWidth;
    const double y = random.Unit() * kHeight;
    const double brightness = std::pow(random.Unit(), 3.0);
    const double tint = random.Unit();
    if (y > ridge(x) - 3 || std::hypot(x - moon_x, y - moon_y) < moon_radius + 6) continue;
    const Rgb colour = tint < 0.2    ? Rgb{200, 215, 255}
                       : tint > 0.85 ? Rgb{255, 230, 190}
                                     : Rgb{255, 255, 255};
    canvas.AddGlow(x, y, 0.5 + 1.1 * brightness, colour * (0.35 + 0.9 * brightness));
  }
  return canvas.ToImage();
}

// 日の丸: a red sun on white.
RgbImage RedSun() {
  constexpr int kWidth = 320;
  constexpr int kHeight = 240;
  constexpr double kRadius = 0.3 * kHeight;
  const Rgb white{255, 255, 255};
  const Rgb red{204, 0, 51};
  Canvas canvas(kWidth, kHeight);
  canvas.Shade(
      [&](double x, double y) {
        return Mix(white, red, Inside(std::hypot(x - kWidth / 2.0, y - kHeight / 2.0) - kRadius));
      },
      4);
  return canvas.ToImage();
}

// 富士: Mount Fuji at dawn, a red sun beside it, bands of cloud and waves below. Wider than a
// 1024-pixel screen, so it also shows a picture clipped at both sides.
RgbImage Fuji() {
  constexpr int kWidth = 1280;
  constexpr int kHeight = 720;
  const std::vector<GradientStop> sky = {
      {0.0, {112, 146, 198}}, {0.6, {236, 196, 182}}, {1.0, {252, 222, 176}}};
  const double peak_x = 0.42 * kWidth;
  const double summit_y = 0.26 * kHeight;
  const double foot_y = 0.80 * kHeight;
  const double half_base = 0.46 * kWidth;
  const double sea_y = 0.80 * kHeight;

  Canvas canvas(kWidth, kHeight);
  canvas.Shade(
      [&](double x, double y) {
        Rgb colour = Gradient(sky, y / sea_y);
        colour = Mix(colour, Rgb{214, 52, 46},
                     Inside(std::hypot(x - 0.78 * kWidth, y - 0.30 * kHeight) - 62));
        // The slopes fall steeply below a flat summit and flatten towards the foot.
        const double reach = std::max(0.0, std::abs(x - peak_x) - 26.0) / half_base;
        const double slope_y = summit_y + (foot_y - summit_y) * std::pow(reach, 0.72);
        const double snow_line = summit_y + 0.30 * (foot_y - summit_y) + 14 * std::sin(x / 19.0) +
                                 9 * std::sin(x / 7.0 + 1.0);
        const Rgb rock = Mix(Rgb{64, 82, 128}, Rgb{96, 112, 150},
                             std::clamp((y - summit_y) / (foot_y - summit_y), 0.0, 1.0));
        const Rgb mountain = Mix(rock, Rgb{246, 248, 255}, Inside(y - snow_line));
        colour = Mix(colour, mountain, Inside(slope_y - y));
        // Long soft bands of cloud across the lower slopes.
        for (const double band_y : {0.62 * kHeight, 0.70 * kHeight}) {
          const double thickness = 10 + 6 * std::sin(x / 70.0 + band_y);
          const double cloud = std::exp(-std::pow((y - band_y) / thickness, 2.0)) *
                               SmoothStep(0.35, 0.65, ValueNoise(x / 140.0, band_y));
          colour = Mix(colour, Rgb{255, 250, 246}, 0.85 * cloud);
        }
        if (y >= sea_y) {
          const double depth = (y - sea_y) / (kHeight - sea_y);
          const Rgb sea = Mix(Rgb{44, 92, 150}, Rgb{18, 44, 96}, depth);
          // Rows of crests that swell and dip, wider apart towards the shore.
          const double crest = std::sin(y / (3.0 + 5.0 * depth) +
                                        1.8 * std::sin(x / (36.0 + 50.0 * depth) + y / 11.0));
          colour =
              Mix(sea, Rgb{226, 238, 250}, SmoothStep(0.6, 0.95, crest) * (0.35 + 0.55 * depth));
        }
        return colour;
      },
      2);
  return canvas.ToImage();
}

// ---- Writing them out ----

struct DemoPicture {
  const char* file_name;
  std::function<std::string()> encode;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw velmo::Failure("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  const bool movie = argc == 3 && std::string(argv[1]) == "--movie";
  if (argc != 2 && !movie) {
    std::cerr << "usage: velmo-demo-pictures OUTDIR\n"
                 "       velmo-demo-pictures --movie FILE.avi\n";
    return 2;
  }
  if (movie) {
    try {
      WriteFile(argv[2], velmo::sim::DemoMovie());
    } catch (const std::exception& error) {
      std::cerr << "velmo-demo-pictures: " << error.what() << '\n';
      return 1;
    }
    return 0;
  }
  using velmo::sim::EncodeBmp24;
  using velmo::sim::EncodeGif;
  using velmo::sim::EncodeJpeg;
  const DemoPicture pictures[] = {
      {"yuhi.jpg", [] { return EncodeJpeg(Sunset(), kJpegQuality); }},
      {"seigaiha.gif", [] { return EncodeGif(WavePattern()); }},
      {"suimon.bmp", [] { return EncodeBmp24(Ripples()); }},
      {"hoshizora.jpg", [] { return EncodeJpeg(NightSky(), kJpegQuality); }},
      {"hinomaru.gif", [] { return EncodeGif(RedSun()); }},
      {"fuji.jpg", [] { return EncodeJpeg(Fuji(), kJpegQuality); }},
  };
  try {
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    for (const DemoPicture& picture : pictures) {
      WriteFile(folder / picture.file_name, picture.encode());
      std::cout << picture.file_name << '\n';
    }
  } catch (const std::exception& error) {
    std::cerr << "velmo-demo-pictures: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
