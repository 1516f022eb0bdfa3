// The simulated saver window keeps only the part of a picture its screen shows, yet paints the
// same screen as a copy of the whole picture would, wherever the picture is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/sim/demo/picture_encoding.h"
#include "platform/sim/desktop/framebuffer.h"
#include "platform/sim/desktop/sim_window.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform/sim/pictures/picture_decoding.h"
#include "saver/picture_placement.h"

namespace velmo::sim {
namespace {

constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 48;

RgbImage Noise(int width, int height) {
  RgbImage image{width, height, {}};
  std::uint32_t state = 4242;
  for (int i = 0; i < width * height * 3; ++i) {
    state = state * 1103515245u + 12345u;
    image.pixels.push_back(static_cast<std::uint8_t>((state >> 24) & 0xC0));
  }
  return image;
}

std::string Encoded(const std::string& extension, const RgbImage& image) {
  if (extension == ".jpg") return EncodeJpeg(image, 90);
  if (extension == ".gif") return EncodeGif(image);
  return EncodeBmp24(image);
}

struct Placement {
  std::string name;
  int width;
  int height;
  int twips_per_pixel;  // 15 centres the picture on the screen; others put it off centre
  bool shown_whole;     // where the engine places it
};

const Placement kPlacements[] = {
    {"LargerBothWaysByOddSizes", 101, 77, 15, false},
    {"LargerBothWaysByEvenSizes", 128, 96, 15, false},
    {"WiderOnly", 99, 20, 15, false},
    {"TallerOnly", 30, 95, 15, false},
    {"Smaller", 21, 13, 15, true},
    {"ExactlyTheScreen", kScreenWidth, kScreenHeight, 15, true},
    {"LargerAndPlacedOffCentre", 101, 77, 11, false},
    {"SmallerAndPlacedOffCentre", 21, 13, 19, true},
};

struct Case {
  std::string extension;
  Placement placement;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const std::string extension : {".bmp", ".jpg", ".gif"}) {
    for (const Placement& placement : kPlacements) cases.push_back(Case{extension, placement});
  }
  return cases;
}

class SimPictureDrawing : public ::testing::TestWithParam<Case> {
 protected:
  SimPictureDrawing() {
    const Case& c = GetParam();
    host_path_ = (folder_.Path() / ("picture" + c.extension)).string();
    std::ofstream(host_path_, std::ios::binary) << Encoded(c.extension, Noise(c.placement.width, c.placement.height));
    SimOptions options;
    options.screen_width = kScreenWidth;
    options.screen_height = kScreenHeight;
    options.twips_per_pixel = c.placement.twips_per_pixel;
    desktop_.emplace(options);
    desktop_->Drives().Map('C', folder_.Path().string());
    surface_.emplace(*desktop_);
  }

  // The screen a copy of the whole decoded picture gives at (x, y).
  Framebuffer Expected(double x, double y) const {
    Framebuffer screen(kScreenWidth, kScreenHeight);
    screen.Blit(DecodePictureFile(host_path_), static_cast<int>(RoundHalfEven(x)), static_cast<int>(RoundHalfEven(y)));
    return screen;
  }

  static int DifferingPixels(const Framebuffer& expected, const Framebuffer& got) {
    int differing = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) differing += expected.Pixel(x, y) != got.Pixel(x, y) ? 1 : 0;
    }
    return differing;
  }

  TemporaryFolder folder_{"velmo-picture-drawing"};
  std::string host_path_;
  std::optional<SimDesktop> desktop_;
  std::optional<SimDisplaySurface> surface_;
};

TEST_P(SimPictureDrawing, PaintsWhatTheWholePictureWouldWhereTheEngineCentresIt) {
  const std::string path = "C:\\picture" + GetParam().extension;
  const PictureSize size = surface_->ReadPicture(path);
  EXPECT_EQ(size.width, GetParam().placement.width);
  EXPECT_EQ(size.height, GetParam().placement.height);
  const PictureOrigin origin = CentredPictureOrigin(desktop_->ScreenTwips(), size);
  surface_->DrawPicture(origin.left, origin.top);
  EXPECT_EQ(DifferingPixels(Expected(origin.left, origin.top), desktop_->Screen()), 0)
      << "pixels differ from a copy of the whole picture at " << origin.left << ", " << origin.top;
}

TEST_P(SimPictureDrawing, PaintsWhatTheWholePictureWouldWhereverItIsDrawn) {
  const std::string path = "C:\\picture" + GetParam().extension;
  const PictureSize size = surface_->ReadPicture(path);
  const PictureOrigin origin = CentredPictureOrigin(desktop_->ScreenTwips(), size);
  const std::pair<double, double> centred{origin.left, origin.top};
  // Off centre by odd and half pixels, then back where the engine puts it.
  const std::pair<double, double> places[] = {centred, {-7.0, 3.0}, {0.0, 0.0}, {-37.5, -11.0}, {21.0, 17.0}, centred};
  for (const auto& [x, y] : places) {
    desktop_->Screen().Clear();
    surface_->DrawPicture(x, y);
    EXPECT_EQ(DifferingPixels(Expected(x, y), desktop_->Screen()), 0) << "drawn at " << x << ", " << y;
  }
}

// The part kept at ReadPicture is the part the engine's placement shows: drawing it there needs
// the file no more, drawing it elsewhere reads the newly shown part from the file.
TEST_P(SimPictureDrawing, KeepsWhatTheCentredPlacementShowsAndReadsTheFileForAnyOther) {
  const PictureSize size = surface_->ReadPicture("C:\\picture" + GetParam().extension);
  const PictureOrigin origin = CentredPictureOrigin(desktop_->ScreenTwips(), size);
  const Framebuffer expected = Expected(origin.left, origin.top);
  std::filesystem::remove(host_path_);
  surface_->DrawPicture(origin.left, origin.top);
  EXPECT_EQ(DifferingPixels(expected, desktop_->Screen()), 0);
  if (GetParam().placement.shown_whole) {
    EXPECT_NO_THROW(surface_->DrawPicture(-1, -1)) << "a picture the screen shows whole is held whole";
  } else {
    EXPECT_THROW(surface_->DrawPicture(origin.left + 1, origin.top + 1), Failure);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SimPictureDrawing, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  return info.param.extension.substr(1) + info.param.placement.name;
});

}  // namespace
}  // namespace velmo::sim
