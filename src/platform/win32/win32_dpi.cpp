// Run-time look-up of user32's DPI functions, with the fallbacks of older Windows.
#include "platform/win32/win32_dpi.h"

#include "platform/win32/win32_handles.h"

namespace velmo::win32 {
namespace {

using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Null where this Windows has no such function. user32 is loaded in every program with windows.
template <typename Function>
Function User32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  // Through the generic function type, which GCC accepts for a cast to any other one.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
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
  const auto get_dpi_for_window = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (get_dpi_for_window != nullptr) {
    const UINT dpi = get_dpi_for_window(window);
    if (dpi != 0) return dpi;
  }
  return SystemDpi();
}

bool AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD extended_style, UINT dpi) {
  const auto adjust_for_dpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjust_for_dpi != nullptr) return adjust_for_dpi(&rect, style, FALSE, extended_style, dpi) != FALSE;
  return AdjustWindowRectEx(&rect, style, FALSE, extended_style) != FALSE;
}

}  // namespace velmo::win32
