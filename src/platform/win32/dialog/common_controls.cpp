// Loading common controls 6 and its functions.
#include "platform/win32/dialog/common_controls.h"

#include <string>

#include "core/failure.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {
namespace {

template <typename Function>
Function Required(HMODULE library, const char* name) {
  const auto function = ModuleFunction<Function>(library, name);
  if (function == nullptr) throw Failure(std::string("comctl32.dll has no ") + name);
  return function;
}

}  // namespace

CommonControls::CommonControls()
    // By its name alone, as an import would load it: the manifest's dependency turns the name into
    // version 6 from the side-by-side store, which a path to the system folder would not; only
    // version 6 names the subclassing functions.
    : library_(LoadLibraryW(L"comctl32.dll")) {
  if (!library_) ThrowLastError("loading comctl32.dll");
  set_subclass_ = Required<decltype(set_subclass_)>(library_.Get(), "SetWindowSubclass");
  remove_subclass_ = Required<decltype(remove_subclass_)>(library_.Get(), "RemoveWindowSubclass");
  default_procedure_ = Required<decltype(default_procedure_)>(library_.Get(), "DefSubclassProc");
  const auto initialise = Required<decltype(&::InitCommonControlsEx)>(library_.Get(), "InitCommonControlsEx");
  // The standard controls of version 6 are registered when the DLL is first asked.
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
  if (!initialise(&classes)) throw Failure("InitCommonControlsEx failed");
}

bool CommonControls::SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) const {
  return set_subclass_(window, procedure, id, data) != FALSE;
}

bool CommonControls::RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) const {
  return remove_subclass_(window, procedure, id) != FALSE;
}

LRESULT CommonControls::DefaultProcedure(HWND window, UINT message, WPARAM w, LPARAM l) const {
  return default_procedure_(window, message, w, l);
}

}  // namespace velmo::win32
