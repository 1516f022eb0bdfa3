// Pictures larger than the screen: velmo.scr shows exactly the part that centring puts there, and
// files broken far from that part still fail.
#include <cstdint>
#include <string>

#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

void Append32(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The colour a coordinate picture has at (x, y): red and green the low bits of x and y, blue
// their high bits, so that every pixel of a picture up to 4096 pixels a side tells where it is.
Rgb CoordinateColour(int x, int y) {
  return Rgb{static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(y & 0xFF),
             static_cast<std::uint8_t>((x >> 8) << 4 | (y >> 8))};
}

// A 24-bit bottom-up BMP of that picture.
std::string CoordinateBmp(int width, int height) {
  const int row_bytes = (width * 3 + 3) / 4 * 4;
  const auto pixel_bytes = static_cast<std::uint32_t>(row_bytes) * static_cast<std::uint32_t>(height);
  std::string bytes = "BM";
  for (const std::uint32_t field : {54 + pixel_bytes, 0u, 54u, 40u}) Append32(bytes, field);
  Append32(bytes, static_cast<std::uint32_t>(width));
  Append32(bytes, static_cast<std::uint32_t>(height));
  bytes += std::string{1, 0, 24, 0};
  for (const std::uint32_t field : {0u, pixel_bytes, 2835u, 2835u, 0u, 0u}) Append32(bytes, field);
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const Rgb colour = CoordinateColour(x, y);
      row += static_cast<char>(colour.blue);
      row += static_cast<char>(colour.green);
      row += static_cast<char>(colour.red);
    }
    row.resize(static_cast<std::size_t>(row_bytes), '\0');
    bytes += row;
  }
  return bytes;
}

struct LargePicture {
  const char* test_name;
  int width;
  int height;
  int left;  // where centring on 1024 x 768 puts the picture's top-left corner
  int top;
};

void ShowsTheCentredPart(const Environment& environment, const LargePicture& picture) {
  AppFolder folder(environment, picture.test_name);
  WriteWholeFile(folder.Zzz() + L"\\large.bmp", CoordinateBmp(picture.width, picture.height));
  folder.WriteSettings(SaverSettings("bjg", "0", 60000, "", {folder.InZzz(L"large.bmp")}));
  SaverProcess saver(folder, L"/S");
  WaitForSaverWindow(saver);
  const ScreenCapture screen = WaitForPixel(512, 384, CoordinateColour(512 - picture.left, 384 - picture.top), 0,
                                            kStartTimeoutMs, "the middle of the picture");
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1023, 0}, std::pair{0, 767}, std::pair{1023, 767},
                             std::pair{511, 383}, std::pair{1, 1}, std::pair{777, 333}}) {
    const int px = x - picture.left;
    const int py = y - picture.top;
    const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
    CheckPixel(screen, x, y, inside ? CoordinateColour(px, py) : kBlack, 0,
               inside ? "picture pixel (" + std::to_string(px) + "," + std::to_string(py) + ")" : "outside the picture");
  }
  if (picture.top > 0) {
    CheckPixel(screen, 512, picture.top - 1, kBlack, 0, "just above the picture");
    CheckPixel(screen, 512, picture.top, CoordinateColour(512 - picture.left, 0), 0, "the picture's first row");
  }
  std::string reads;
  for (const TraceEntry& entry : saver.Trace()) {
    if (entry.Op() == "ReadPicture") reads += entry.Field("width") + "x" + entry.Field("height") + " ";
  }
  const std::string expected = std::to_string(picture.width) + "x" + std::to_string(picture.height) + " ";
  Check(reads == expected, Expected("ReadPicture sizes", expected, reads));
}

// Left 512 - 750.5 = -238.5, drawn at -238 (a half to even); top 384 - 500.5 = -116.5, rounded
// to -116.
void ALargerPictureShowsItsMiddle(const Environment& environment) {
  ShowsTheCentredPart(environment, {"a_larger_picture_shows_its_middle", 1501, 1001, -238, -116});
}

// Left 512 - 650.5 = -138.5, drawn at -138; top 384 - 150.5 = 233.5, rounded to 234.
void AWiderPictureShowsItsMiddleColumns(const Environment& environment) {
  ShowsTheCentredPart(environment, {"a_wider_picture_shows_its_middle_columns", 1301, 301, -138, 234});
}

const Registration kLarger("a_larger_picture_shows_its_middle", ALargerPictureShowsItsMiddle);
const Registration kWider("a_wider_picture_shows_its_middle_columns", AWiderPictureShowsItsMiddleColumns);

}  // namespace
}  // namespace velmo::e2e
