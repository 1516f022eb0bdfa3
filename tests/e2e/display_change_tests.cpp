// The screen changes its size during a run (a new resolution, a remote session): the saver
// window covers exactly the new screen, the picture shows centred on it, and nothing of the old
// place or of the desktop shows. Xvfb cannot change its size, a Wine virtual desktop can: this
// runs only when named, on such a desktop of 800 × 600 (./scripts/e2e-wine does that).
#include <windows.h>

#include <memory>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

constexpr Rgb kRed{0xE0, 0x20, 0x20};
constexpr int kPictureWidth = 101;
constexpr int kPictureHeight = 61;

struct ScreenSize {
  int width;
  int height;
  // Where the picture's top-left corner lands when centred: half the screen less half the
  // picture, halves rounded to the even neighbour.
  int picture_left;
  int picture_top;
};

void ChangeDisplay(int width, int height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
  Check(result == DISP_CHANGE_SUCCESSFUL, "ChangeDisplaySettingsExW to " + std::to_string(width) + "x" +
                                              std::to_string(height) + " gave " + std::to_string(result));
}

// The first pixel that is not as the centred picture on a black screen would have it; nothing
// when every pixel is.
std::string FirstWrongPixel(const ScreenCapture& screen, const ScreenSize& size) {
  if (screen.Width() != size.width || screen.Height() != size.height) {
    return "the screen is " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height());
  }
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const bool in_picture = x >= size.picture_left && x < size.picture_left + kPictureWidth &&
                              y >= size.picture_top && y < size.picture_top + kPictureHeight;
      const Rgb expected = in_picture ? kRed : kBlack;
      const Rgb got = screen.At(x, y);
      if (!Near(got, expected, 8)) {
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") " + Describe(got) + " where " +
               (in_picture ? "the picture " : "black ") + Describe(expected) + " belongs";
      }
    }
  }
  return {};
}

void CheckFollows(const SaverProcess& saver, HWND window, const ScreenSize& size) {
  const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
  std::string wrong;
  try {
    WaitUntil([&] { return (wrong = FirstWrongPixel(ScreenCapture(), size)).empty(); }, kStepTimeoutMs,
              "the picture centred on the black " + name + " screen");
  } catch (const CheckFailed& failure) {
    Fail(std::string(failure.what()) + "; last seen: " + wrong);
  }
  RECT rect{};
  GetWindowRect(window, &rect);
  Check(rect.left == 0 && rect.top == 0 && rect.right == size.width && rect.bottom == size.height,
        Expected("the saver window on the " + name + " screen", "(0,0)-(" + name + ")",
                 "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
                     std::to_string(rect.right) + "x" + std::to_string(rect.bottom) + ")"));
  Check(!saver.Ended(), "the saver ended at the change to " + name);
}

void TheScreenFollowsDisplayChanges(const Environment& environment) {
  const ScreenSize start{800, 600, 350, 270};
  Check(GetSystemMetrics(SM_CXSCREEN) == start.width && GetSystemMetrics(SM_CYSCREEN) == start.height,
        "the virtual desktop is not 800x600 at the start");
  AppFolder folder(environment, "the_screen_follows_display_changes");
  folder.WriteBmp(L"a.bmp", kPictureWidth, kPictureHeight, kRed);
  folder.WriteSettings("[Velmo5]\nマウス=無視\n画像処理=99\n表示時間=60000\n[path]\n0=" + folder.InZzz(L"a.bmp") + "\n");
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "DrawPicture", 1, kStartTimeoutMs);
  CheckFollows(saver, window, start);

  const ScreenSize changes[] = {{1024, 768, 462, 354}, {640, 480, 270, 210}};
  for (const ScreenSize& size : changes) {
    ChangeDisplay(size.width, size.height);
    CheckFollows(saver, window, size);
  }
  // The picture drawn again is the window's own repaint, not a step of the run: the still wait
  // of a minute is not over, so the run has drawn it once. The test ends the process then.
  Check(CountOp(saver.Trace(), "DrawPicture") == 1,
        Expected("DrawPicture lines in the trace", "1", std::to_string(CountOp(saver.Trace(), "DrawPicture"))));
}

const LongRunRegistration kDisplayChanges("the_screen_follows_display_changes", TheScreenFollowsDisplayChanges);

}  // namespace
}  // namespace velmo::e2e
