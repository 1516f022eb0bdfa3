// Owners of the system's handles: each closes, deletes or releases its handle exactly once.
// Stock objects (GetStockObject) are never put in one of these.
#pragma once

#include <windows.h>
#include <wrl/client.h>

#include <utility>

namespace velmo::win32 {

template <typename T>
using ComPtr = Microsoft::WRL::ComPtr<T>;

// A handle, its empty value and the function that closes it.
template <typename Handle, typename Traits>
class UniqueOwner {
 public:
  UniqueOwner() = default;
  explicit UniqueOwner(Handle handle) : handle_(handle) {}
  ~UniqueOwner() { Reset(); }
  UniqueOwner(UniqueOwner&& other) noexcept : handle_(other.Release()) {}
  UniqueOwner& operator=(UniqueOwner&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueOwner(const UniqueOwner&) = delete;
  UniqueOwner& operator=(const UniqueOwner&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return Traits::IsValid(handle_); }
  Handle Release() { return std::exchange(handle_, Traits::Empty()); }
  void Reset(Handle handle = Traits::Empty()) {
    // Closing can fail only for a handle that is not ours; there is nothing to do about it then.
    if (Traits::IsValid(handle_)) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Traits::Empty();
};

// CreateFileW reports failure as INVALID_HANDLE_VALUE, most other calls as NULL: both are empty.
struct KernelHandleTraits {
  static HANDLE Empty() { return nullptr; }
  static bool IsValid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};
using UniqueHandle = UniqueOwner<HANDLE, KernelHandleTraits>;

template <typename Object>
struct GdiObjectTraits {
  static Object Empty() { return nullptr; }
  static bool IsValid(Object object) { return object != nullptr; }
  static void Close(Object object) { DeleteObject(object); }
};
template <typename Object>
using GdiObject = UniqueOwner<Object, GdiObjectTraits<Object>>;
using UniquePen = GdiObject<HPEN>;
using UniqueBitmap = GdiObject<HBITMAP>;

// A memory device context from CreateCompatibleDC.
struct MemoryDcTraits {
  static HDC Empty() { return nullptr; }
  static bool IsValid(HDC dc) { return dc != nullptr; }
  static void Close(HDC dc) { DeleteDC(dc); }
};
using MemoryDc = UniqueOwner<HDC, MemoryDcTraits>;

struct IconTraits {
  static HICON Empty() { return nullptr; }
  static bool IsValid(HICON icon) { return icon != nullptr; }
  static void Close(HICON icon) { DestroyIcon(icon); }
};
using UniqueIcon = UniqueOwner<HICON, IconTraits>;

struct WindowTraits {
  static HWND Empty() { return nullptr; }
  static bool IsValid(HWND window) { return window != nullptr; }
  static void Close(HWND window) { DestroyWindow(window); }
};
using UniqueWindow = UniqueOwner<HWND, WindowTraits>;

// A DLL loaded at run time, from LoadLibraryExW.
struct ModuleTraits {
  static HMODULE Empty() { return nullptr; }
  static bool IsValid(HMODULE module) { return module != nullptr; }
  static void Close(HMODULE module) { FreeLibrary(module); }
};
using UniqueModule = UniqueOwner<HMODULE, ModuleTraits>;

// A DLL of the system's own folder alone, so that no DLL of that name beside a picture folder or
// the program is loaded in its place; null when it is not there.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A function of a DLL loaded at run time, null when it has none of that name. The cast goes
// through the generic function type, which GCC accepts for a cast to any other one.
template <typename Function>
Function ModuleFunction(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The device context of a window (or of the whole screen for nullptr), from GetDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects an object into a device context for a scope and puts the old one back.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selection() {
    if (old_ != nullptr && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// COM on this thread, single-threaded apartment (DirectShow's windows want the thread's message
// loop), for the life of the object.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

}  // namespace velmo::win32
