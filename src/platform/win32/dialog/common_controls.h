// Common controls 6, for the settings dialog's controls and their subclassing, loaded when the
// dialog first opens rather than with the program: a saver run never uses them, and a program
// that imports them waits at every start for the DLL to load and register its classes (under
// Wine about 40 ms of a start that shows its first picture in under 200 ms).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "platform/win32/system/handles.h"

namespace velmo::win32 {

class CommonControls {
 public:
  // Loads the DLL and registers its standard controls; a Failure when that cannot be done.
  CommonControls();

  // As SetWindowSubclass, RemoveWindowSubclass and DefSubclassProc.
  bool SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) const;
  bool RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) const;
  LRESULT DefaultProcedure(HWND window, UINT message, WPARAM w, LPARAM l) const;

 private:
  UniqueModule library_;
  decltype(&::SetWindowSubclass) set_subclass_ = nullptr;
  decltype(&::RemoveWindowSubclass) remove_subclass_ = nullptr;
  decltype(&::DefSubclassProc) default_procedure_ = nullptr;
};

}  // namespace velmo::win32
