// What the tests need to read Wine's relay log of velmo.scr: a registry value and an environment
// variable set for one scope, and the calls the log shows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace velmo::e2e {

// A string value of the current user's registry set (or removed, for nothing) for one test, and
// put back as it was afterwards: the other tests share the prefix.
class ScopedUserString {
 public:
  ScopedUserString(const wchar_t* key, const wchar_t* name, const std::optional<std::wstring>& value);
  ~ScopedUserString();
  ScopedUserString(const ScopedUserString&) = delete;
  ScopedUserString& operator=(const ScopedUserString&) = delete;

 private:
  const wchar_t* key_;
  const wchar_t* name_;
  std::optional<std::wstring> before_;
};

// An environment variable of the driver, which the programs it starts inherit, for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const std::wstring& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
  std::optional<std::wstring> before_;
};

// The size of a file, 0 when it cannot be read: where the log of the next program starts.
long long FileSize(const std::wstring& path);

// One call as Wine's relay channel logs it: "0123:Call user32.DestroyWindow(000200a4) ret=...",
// and later "0123:Ret  user32.DestroyWindow() retval=00000001 ret=...".
struct RelayedCall {
  DWORD thread = 0;
  std::string function;   // "DestroyWindow", without its DLL
  std::string arguments;  // as logged, between the parentheses
  std::string result;     // the hexadecimal retval; empty until the call returned
};

// The calls logged from the offset on, in the order they were made, each with its result; with
// a thread given, only that thread's.
std::vector<RelayedCall> RelayedCalls(const std::wstring& log, long long offset,
                                      std::optional<DWORD> thread = std::nullopt);

}  // namespace velmo::e2e
