// Turns the system's error codes into the core's Failure, once, at the platform boundary.
#pragma once

#include <windows.h>

#include <string>

namespace velmo::win32 {

// "what: 0x80004005" — the code in hexadecimal, as Windows documents HRESULTs.
std::string DescribeCode(const std::string& what, unsigned long code);

// Throws Failure with GetLastError's code.
[[noreturn]] void ThrowLastError(const std::string& what);

// Throws Failure when the HRESULT is a failure code.
void CheckResult(HRESULT result, const std::string& what);

}  // namespace velmo::win32
