// The COM apartment of the program's one thread.
#include "platform/win32/win32_handles.h"

#include "platform/win32/win32_error.h"

namespace velmo::win32 {

ComApartment::ComApartment() {
  CheckResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE),
              "CoInitializeEx");
}

ComApartment::~ComApartment() { CoUninitialize(); }

}  // namespace velmo::win32
