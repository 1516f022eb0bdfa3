// A saver run on two monitors: the pictures on the primary, a black cover over the other that
// ends the run at a mouse movement or a click there, and nothing of the program left after.
// These run only when named: ./scripts/e2e-wine names them on a display of two monitors.
#include <windows.h>

#include <memory>
#include <vector>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

constexpr Rgb kRed{0xE0, 0x20, 0x20};

// The second monitor as Wine reports it, and a point on it that the primary does not hold (Wine
// puts both monitors at the origin, so the second must be the larger one).
struct SecondMonitor {
  RECT area{};
  POINT outside_the_primary{};
};

BOOL CALLBACK NoteMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<MONITORINFO>*>(found)->push_back(info);
  return TRUE;
}

SecondMonitor FindSecondMonitor() {
  std::vector<MONITORINFO> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &NoteMonitor, reinterpret_cast<LPARAM>(&monitors));
  Check(monitors.size() == 2, Expected("monitors (Xvfb with two screens and Xinerama, Wine without XRandR)", "2",
                                       std::to_string(monitors.size())));
  const MONITORINFO& primary = (monitors[0].dwFlags & MONITORINFOF_PRIMARY) != 0 ? monitors[0] : monitors[1];
  const MONITORINFO& second = &primary == &monitors[0] ? monitors[1] : monitors[0];
  SecondMonitor found{second.rcMonitor, {}};
  found.outside_the_primary = POINT{(primary.rcMonitor.right + second.rcMonitor.right) / 2,
                                    (primary.rcMonitor.bottom + second.rcMonitor.bottom) / 2};
  Check(found.outside_the_primary.x >= second.rcMonitor.left && found.outside_the_primary.x < second.rcMonitor.right &&
            found.outside_the_primary.y >= second.rcMonitor.top && found.outside_the_primary.y < second.rcMonitor.bottom,
        "the second monitor holds no point outside the primary one");
  return found;
}

// Whose window a click at the point would reach.
DWORD ProcessAt(POINT point) {
  DWORD process = 0;
  GetWindowThreadProcessId(GetAncestor(WindowFromPoint(point), GA_ROOT), &process);
  return process;
}

void CheckCovered(const SaverProcess& saver, const SecondMonitor& monitor, const std::string& when) {
  const POINT point = monitor.outside_the_primary;
  WaitUntil([&] { return ProcessAt(point) == saver.ProcessId(); }, kStepTimeoutMs,
            "a window of the saver over the second monitor " + when);
  CheckPixel(ScreenCapture(), point.x, point.y, kBlack, 8, "on the second monitor " + when);
}

void CheckEndedLeavingNothing(const SaverProcess& saver, const SecondMonitor& monitor, const std::string& how) {
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after " + how);
  Check(saver.ExitCode() == 0, Expected("exit code after " + how, "0", std::to_string(saver.ExitCode())));
  const HWND left = saver.FindWindowOf(L"");
  Check(left == nullptr, "a window titled \"" + win32::Narrow(WindowText(left)) + "\" is left after " + how);
  Check(ProcessAt(monitor.outside_the_primary) != saver.ProcessId(), "the second monitor is still covered after " + how);
}

// A run of one red picture shown again every 200 ms with no erase, the mouse watched: the engine
// looks at its quit flag after each still wait. Gives the saver once the picture shows.
std::unique_ptr<SaverProcess> StartRun(const AppFolder& folder) {
  folder.WriteBmp(L"a.bmp", 64, 48, kRed);
  folder.WriteSettings("[Velmo5]\nマウス=感知\n画像処理=99\n表示時間=200\n[path]\n0=" + folder.InZzz(L"a.bmp") + "\n");
  auto saver = std::make_unique<SaverProcess>(folder, L"/S");
  WaitForSaverWindow(*saver);
  WaitForTraceOp(*saver, "DrawPicture", 1, kStartTimeoutMs);
  return saver;
}

void TheSecondMonitorIsCoveredAndEndsTheRun(const Environment& environment) {
  const SecondMonitor monitor = FindSecondMonitor();
  const RECT& area = monitor.area;

  {
    AppFolder folder(environment, "the_second_monitor_is_covered_and_ends_the_run");
    const std::unique_ptr<SaverProcess> saver = StartRun(folder);
    // The picture stays on the primary monitor, centred on it.
    const int primary_width = GetSystemMetrics(SM_CXSCREEN);
    const int primary_height = GetSystemMetrics(SM_CYSCREEN);
    WaitForPixel(primary_width / 2, primary_height / 2, kRed, 8, kStepTimeoutMs, "the picture on the primary monitor");
    CheckCovered(*saver, monitor, "while the picture shows");

    // A monitor added or removed tells every window; the covers are laid again and the run goes on.
    SendMessageW(saver->FindWindowOf(L"on"), WM_DISPLAYCHANGE, 24, MAKELPARAM(primary_width, primary_height));
    Check(!saver->Ended(1000), "the saver ended at WM_DISPLAYCHANGE");
    CheckCovered(*saver, monitor, "after WM_DISPLAYCHANGE");

    // The saver takes the first move it sees as the resting place; the cursor then goes back and
    // forth on the second monitor alone.
    const POINT places[] = {{area.right - 40, area.bottom - 40}, monitor.outside_the_primary};
    int next = 0;
    WaitUntil(
        [&] {
          SetCursorPos(places[next].x, places[next].y);
          next = 1 - next;
          return saver->Ended(200);
        },
        kStepTimeoutMs, "the saver to end at a mouse movement on the second monitor");
    CheckEndedLeavingNothing(*saver, monitor, "a mouse movement on the second monitor");
  }

  {
    AppFolder folder(environment, "a_click_on_the_second_monitor_ends_the_run");
    // With the cursor resting on the second monitor, a click there is the only input.
    SetCursorPos(monitor.outside_the_primary.x, monitor.outside_the_primary.y);
    const std::unique_ptr<SaverProcess> saver = StartRun(folder);
    CheckCovered(*saver, monitor, "before the click");
    INPUT click[2]{};
    click[0].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].type = INPUT_MOUSE;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Check(SendInput(2, click, sizeof click[0]) == 2, "SendInput of a click failed");
    CheckEndedLeavingNothing(*saver, monitor, "a click on the second monitor");
  }
}

const LongRunRegistration kSecondMonitor("the_second_monitor_is_covered_and_ends_the_run",
                                         TheSecondMonitorIsCoveredAndEndsTheRun);

}  // namespace
}  // namespace velmo::e2e
