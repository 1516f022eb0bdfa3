// Run-time look-up of user32's and shcore's DPI functions, with the fallbacks of older Windows.
#include "platform/win32/desktop/dpi.h"

#include "platform/win32/desktop/dpi_choice.h"
#include "platform/win32/system/handles.h"

namespace velmo::win32 {
namespace {

using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
// GetDpiForMonitor; its MONITOR_DPI_TYPE is an int, and the headers of Windows 7 do not have it.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI


// Null where this Windows has no such function. user32 is loaded in every program with windows.
template <typename Function>
Function User32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return ModuleFunction<Function>(user32, name);
}

// The effective DPI of the monitor the window is most on, as Windows 8.1 gives it; 0 where
// shcore or its function is missing.
UINT MonitorDpi(HWND window) {
  const UniqueModule shcore(LoadSystemLibrary(L"shcore.dll"));
  if (!shcore) return 0;
  const auto get_dpi_for_monitor = ModuleFunction<GetDpiForMonitorFunction>(shcore.Get(), "GetDpiForMonitor");
  const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
  if (get_dpi_for_monitor == nullptr || monitor == nullptr) return 0;
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  if (FAILED(get_dpi_for_monitor(monitor, kEffectiveDpi, &dpi_x, &dpi_y))) return 0;
  return dpi_x;
}

// The screen's logical DPI as Windows 7 and 8 give it: one figure for the whole session.
UINT ScreenDeviceDpi() {
  const WindowDc screen(nullptr);
  if (screen.Get() == nullptr) return kDefaultDpi;
  const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSX);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

}  // namespace

UINT SystemDpi() {
  const auto get_dpi_for_system = User32Function<GetDpiForSystemFunction>("GetDpiForSystem");
  if (get_dpi_for_system != nullptr) {
    const UINT dpi = get_dpi_for_system();
    if (dpi != 0) return dpi;
  }
  return ScreenDeviceDpi();
}

UINT WindowDpi(HWND window) {
  return FirstKnownDpi(
      [window]() -> unsigned {
        const auto get_dpi_for_window = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
        return get_dpi_for_window != nullptr ? get_dpi_for_window(window) : 0;
      },
      [window]() -> unsigned { return MonitorDpi(window); }, []() -> unsigned { return SystemDpi(); });
}

bool AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD extended_style, UINT dpi) {
  const auto adjust_for_dpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjust_for_dpi != nullptr) return adjust_for_dpi(&rect, style, FALSE, extended_style, dpi) != FALSE;
  return AdjustWindowRectEx(&rect, style, FALSE, extended_style) != FALSE;
}

}  // namespace velmo::win32
