// The screen changes its size during a run (a new resolution, a remote session): the saver
// window covers exactly the new screen, the picture shows centred on it, and nothing of the old
// place or of the desktop shows, also when a second change comes while the window is still
// following the first. Xvfb cannot change its size, a Wine virtual desktop can: these run only
// when named, on such a desktop of 800 × 600 (./scripts/e2e-wine does that).
#include <windows.h>

#include <memory>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/handles.h"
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

// The system's answer: DISP_CHANGE_SUCCESSFUL once the screen has the new size.
LONG ChangeDisplayTo(int width, int height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
}

void CheckChanged(LONG result, int width, int height) {
  Check(result == DISP_CHANGE_SUCCESSFUL, "ChangeDisplaySettingsExW to " + std::to_string(width) + "x" +
                                              std::to_string(height) + " gave " + std::to_string(result));
}

void ChangeDisplay(int width, int height) { CheckChanged(ChangeDisplayTo(width, height), width, height); }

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

// A picture far larger than the screen in four colours that meet at its middle: each screen
// shows the part around the middle, and where the four meet tells where the picture lies.
constexpr Rgb kTopLeft{0xE0, 0x20, 0x20};
constexpr Rgb kTopRight{0x20, 0xC0, 0x40};
constexpr Rgb kBottomLeft{0x20, 0x40, 0xE0};
constexpr Rgb kBottomRight{0xE0, 0xC0, 0x20};

// The first pixel that is not as the quadrants centred on a screen of this size show it; nothing
// when every pixel is. The corners meet at the middle of the screen.
std::string FirstWrongQuadrantPixel(const ScreenCapture& screen, int width, int height) {
  if (screen.Width() != width || screen.Height() != height) {
    return "the screen is " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height());
  }
  for (int y = 0; y < height; y += 4) {
    for (int x = 0; x < width; x += 4) {
      const bool left = x < width / 2;
      const bool top = y < height / 2;
      const Rgb expected = top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
      const Rgb got = screen.At(x, y);
      if (!Near(got, expected, 16)) {
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") " + Describe(got) + " where " +
               Describe(expected) + " belongs";
      }
    }
  }
  return {};
}

void CheckQuadrantsCentred(const SaverProcess& saver, HWND window, int width, int height) {
  const std::string name = std::to_string(width) + "x" + std::to_string(height);
  std::string wrong;
  try {
    WaitUntil([&] { return (wrong = FirstWrongQuadrantPixel(ScreenCapture(), width, height)).empty(); },
              kStepTimeoutMs, "the picture centred on the " + name + " screen");
  } catch (const CheckFailed& failure) {
    Fail(std::string(failure.what()) + "; last seen: " + wrong);
  }
  RECT rect{};
  GetWindowRect(window, &rect);
  Check(rect.left == 0 && rect.top == 0 && rect.right == width && rect.bottom == height,
        Expected("the saver window on the " + name + " screen", "(0,0)-(" + name + ")",
                 "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
                     std::to_string(rect.right) + "x" + std::to_string(rect.bottom) + ")"));
  Check(!saver.Ended(), "the saver ended at the change to " + name);
}

class BackTo800x600 {
 public:
  BackTo800x600() = default;
  // Nothing to report from here: a desktop that stays as the test left it fails the next test's
  // own check of the size it starts at.
  ~BackTo800x600() { ChangeDisplayTo(800, 600); }
  BackTo800x600(const BackTo800x600&) = delete;
  BackTo800x600& operator=(const BackTo800x600&) = delete;
};

struct DelayedChange {
  int delay_ms;
  int width;
  int height;
  LONG result = DISP_CHANGE_FAILED;
  ULONGLONG done_at = 0;
};

DWORD WINAPI ChangeLater(void* parameter) {
  auto* change = static_cast<DelayedChange*>(parameter);
  Sleep(static_cast<DWORD>(change->delay_ms));
  change->result = ChangeDisplayTo(change->width, change->height);
  change->done_at = GetTickCount64();
  return 0;
}

// The first change makes the screen larger than the part of the picture decoded, so its redraw
// decodes again on the picture thread while the window's thread waits, dispatching; the second
// comes during that wait. It is handled after the first: the screen ends as the second leaves it.
void ASecondDisplayChangeDuringTheFirstsRedrawIsHandledAfterIt(const Environment& environment) {
  // The desktop's own size before and after, whatever the test before left or this one leaves.
  ChangeDisplay(800, 600);
  const BackTo800x600 restore;
  AppFolder folder(environment, "a_second_display_change_during_the_firsts_redraw_is_handled_after_it");
  folder.CopyFixture(environment, L"quadrants.jpg");
  folder.WriteSettings("[Velmo5]\nマウス=無視\n画像処理=99\n表示時間=60000\n[path]\n0=" + folder.InZzz(L"quadrants.jpg") +
                       "\n");
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "DrawPicture", 1, kStartTimeoutMs);
  CheckQuadrantsCentred(saver, window, 800, 600);

  // Under Wine a change reaches the windows about 30 ms after it is asked for, and the first
  // one's redraw then decodes for about 300 ms: the second is asked for midway, so that it comes
  // during that wait on a slower machine or a faster one too.
  DelayedChange second{150, 640, 480};
  const win32::UniqueHandle thread(CreateThread(nullptr, 0, &ChangeLater, &second, 0, nullptr));
  Check(static_cast<bool>(thread), "cannot start the thread of the second change");
  const ULONGLONG first_started = GetTickCount64();
  const LONG first = ChangeDisplayTo(1024, 768);
  const ULONGLONG first_done = GetTickCount64();
  // The thread writes into this frame: nothing is checked before it has ended.
  WaitForSingleObject(thread.Get(), INFINITE);
  CheckChanged(first, 1024, 768);
  CheckChanged(second.result, second.width, second.height);
  // The first change returns once every window has handled it: the second came during the
  // first one's handling only if it was over before that.
  Check(second.done_at < first_done,
        "the second change ended " + std::to_string(second.done_at - first_started) +
            " ms after the first began, not before the first ended at " + std::to_string(first_done - first_started) +
            " ms: it did not come during the first one's redraw");
  CheckQuadrantsCentred(saver, window, 640, 480);
}

const LongRunRegistration kNestedDisplayChanges("a_second_display_change_during_the_firsts_redraw_is_handled_after_it",
                                                ASecondDisplayChangeDuringTheFirstsRedrawIsHandledAfterIt);
const LongRunRegistration kDisplayChanges("the_screen_follows_display_changes", TheScreenFollowsDisplayChanges);

}  // namespace
}  // namespace velmo::e2e
