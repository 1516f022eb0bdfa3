// Benchmark, run only when named: from starting velmo.scr /S to its first picture on the screen
// (a 1920 x 1080 JPEG with a red square at its centre, looked for at the screen's centre), beside
// the same from starting a program that makes a window, decodes the same file once with WIC and
// paints it (velmo-floor picture), run in turn with velmo.scr.
//
//   ./scripts/measure-wine-speed
#include <string>
#include <vector>

#include "e2e/dialog_driving.h"
#include "e2e/floor_programs.h"
#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

constexpr int kRounds = 7;
constexpr Rgb kCentre{0xE0, 0x20, 0x20};
// The picture's centre square, as the script draws it.
constexpr wchar_t kPicture[] = L"speed-photo.jpg";

// Milliseconds from the start to the centre of the screen showing the square, looked at as often
// as the system answers.
double UntilTheCentreShows(double started_at) {
  const HDC screen = GetDC(nullptr);
  Check(screen != nullptr, "cannot read the screen");
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  double shown = -1;
  while (NowMilliseconds() - started_at < kStartTimeoutMs) {
    const COLORREF pixel = GetPixel(screen, x, y);
    if (pixel != CLR_INVALID && Near(Rgb{GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}, kCentre, 24)) {
      shown = NowMilliseconds() - started_at;
      break;
    }
    YieldProcessor();
  }
  ReleaseDC(nullptr, screen);
  Check(shown >= 0, "the picture's centre did not show in 60 s");
  return shown;
}

double RunVelmo(const Environment& environment) {
  AppFolder folder(environment, "first_picture_against_a_bare_decode");
  folder.CopyFixture(environment, kPicture);
  folder.WriteSettings(SaverSettings("bjg", "0", 60000, "", {folder.InZzz(kPicture)}));
  const double started_at = NowMilliseconds();
  SaverProcess saver(folder, L"/S");
  const double shown = UntilTheCentreShows(started_at);
  PressKey(WaitForSaverWindow(saver));
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after the key");
  return shown;
}

double RunFloor(const Environment& environment) {
  const std::wstring picture = environment.fixtures + L"\\" + kPicture;
  const double started_at = NowMilliseconds();
  const SaverProcess floor(FloorProgram(), L"picture \"" + picture + L"\"", environment.work + L"\\floor-trace.jsonl");
  const double shown = UntilTheCentreShows(started_at);
  const HWND window = floor.FindWindowOf(L"floor");
  Check(window != nullptr, "the floor's window has gone");
  PressKey(window);
  Check(floor.Ended(kStepTimeoutMs), "the floor still runs 30 s after the key");
  return shown;
}

void FirstPictureAgainstABareDecode(const Environment& environment) {
  std::vector<double> velmo;
  std::vector<double> floor;
  for (int round = 0; round < kRounds; ++round) {
    velmo.push_back(RunVelmo(environment));
    floor.push_back(RunFloor(environment));
  }
  PrintAgainstFloor("start to the first picture (1920x1080 JPEG) on the screen", velmo, floor, 1, " ms");
}

const LongRunRegistration kFirstPicture("first_picture_against_a_bare_decode", FirstPictureAgainstABareDecode);

}  // namespace
}  // namespace velmo::e2e
