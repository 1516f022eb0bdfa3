// Failures from Win32 error codes and HRESULTs.
#include "platform/win32/system/error.h"

#include <cstdio>

#include "core/failure.h"

namespace velmo::win32 {

// Both throwing functions format their code here, padded to eight digits, so error 5 reads "what:
// 0x00000005".
std::string DescribeCode(const std::string& what, unsigned long code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", code);
  return what + ": " + hex;
}

void ThrowLastError(const std::string& what) {
  throw Failure(DescribeCode(what, GetLastError()));
}

// Success codes other than S_OK pass too, such as S_FALSE from a repeated CoInitializeEx.
void CheckResult(HRESULT result, const std::string& what) {
  if (FAILED(result)) throw Failure(DescribeCode(what, static_cast<unsigned long>(result)));
}

}  // namespace velmo::win32
