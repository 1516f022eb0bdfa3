// The COM apartment of the program's one thread, and DLLs of the system loaded at run time.
#include "platform/win32/system/handles.h"

#include <string>

#include "platform/win32/system/error.h"

namespace velmo::win32 {

ComApartment::ComApartment() {
  CheckResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE),
              "CoInitializeEx");
}

ComApartment::~ComApartment() { CoUninitialize(); }

HMODULE LoadSystemLibrary(const wchar_t* name) {
  if (HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return library;
  // Windows 7 without its loader update (KB2533623) does not know the flag; the full path to
  // the system folder keeps the same guarantee there.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::wstring path(folder, length);
  path += L'\\';
  path += name;
  return LoadLibraryW(path.c_str());
}

}  // namespace velmo::win32
