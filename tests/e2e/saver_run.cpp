// Shared steps of the saver tests.
#include "e2e/saver_run.h"

#include <optional>

namespace velmo::e2e {

HWND WaitForSaverWindow(const SaverProcess& saver) {
  HWND window = nullptr;
  WaitUntil([&] { return (window = saver.FindWindowOf(L"on")) != nullptr || saver.Ended(); }, kStartTimeoutMs,
            "the saver window titled \"on\"");
  Check(window != nullptr, "the saver ended before its window was titled \"on\", exit code " +
                               std::to_string(saver.ExitCode()));
  return window;
}

void WaitForTraceOp(const SaverProcess& saver, const std::string& op, int count, int timeout_ms) {
  WaitUntil([&] { return CountOp(saver.Trace(), op) >= count; }, timeout_ms,
            std::to_string(count) + " trace lines " + op);
}

ScreenCapture WaitForPixel(int x, int y, Rgb colour, int tolerance, int timeout_ms, const std::string& what) {
  std::optional<ScreenCapture> seen;
  WaitUntil(
      [&] {
        ScreenCapture screen;
        if (!Near(screen.At(x, y), colour, tolerance)) return false;
        seen.emplace(std::move(screen));
        return true;
      },
      timeout_ms, what + " (" + Describe(colour) + ") at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  return std::move(*seen);
}

void PressKey(HWND window) {
  // Posted straight to the window: the test does not depend on which window has the focus.
  PostMessageW(window, WM_KEYDOWN, 'A', 0x001E0001);
  PostMessageW(window, WM_CHAR, 'a', 0x001E0001);
  PostMessageW(window, WM_KEYUP, 'A', 0xC01E0001);
}

double MillisecondsFromKeyToWindowGone(HWND window, int timeout_ms) {
  LARGE_INTEGER frequency;
  LARGE_INTEGER pressed;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&pressed);
  PressKey(window);
  const auto elapsed = [&] {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - pressed.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  };
  while (IsWindow(window)) {
    if (elapsed() > timeout_ms) return -1;
    Sleep(1);
  }
  return elapsed();
}

}  // namespace velmo::e2e
