// Owners of the handles that the settings dialog's side of the platform holds, beside those of
// system/handles.h: fonts, registry keys, folder searches and the keyboard's message hook.
#pragma once

#include <windows.h>

#include "platform/win32/system/handles.h"

namespace velmo::win32 {

using UniqueFont = GdiObject<HFONT>;

struct RegistryKeyTraits {
  static HKEY Empty() { return nullptr; }
  static bool IsValid(HKEY key) { return key != nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};
using UniqueRegistryKey = UniqueOwner<HKEY, RegistryKeyTraits>;

// FindFirstFileExW reports failure as INVALID_HANDLE_VALUE, not NULL.
struct FindHandleTraits {
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(HANDLE handle) { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
  static void Close(HANDLE handle) { FindClose(handle); }
};
using UniqueFindHandle = UniqueOwner<HANDLE, FindHandleTraits>;

struct WindowsHookTraits {
  static HHOOK Empty() { return nullptr; }
  static bool IsValid(HHOOK hook) { return hook != nullptr; }
  static void Close(HHOOK hook) { UnhookWindowsHookEx(hook); }
};
using UniqueHook = UniqueOwner<HHOOK, WindowsHookTraits>;

}  // namespace velmo::win32
