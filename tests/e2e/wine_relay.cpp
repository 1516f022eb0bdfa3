// Scoped settings for Wine's relay channel, and reading what it logged.
#include "e2e/wine_relay.h"

#include <algorithm>
#include <cstdlib>

#include "e2e/app_folder.h"
#include "e2e/e2e_case.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

// Sets a registry string or an environment variable for one scope, and turns a Wine relay log into
// a list of calls with their results. Both scoped types save the old value before writing the new
// one and write it back on destruction, an empty optional meaning that the value is removed.
// FileSize taken before a program starts gives the offset from which RelayedCalls reads, so that
// older entries are left out. RelayedCalls goes through the log once and pairs each return with a
// call it has already listed.
std::optional<std::wstring> ReadUserString(const wchar_t* key, const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(value);
}

void WriteUserString(const wchar_t* key, const wchar_t* name, const std::optional<std::wstring>& value) {
  if (!value) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    return;
  }
  // The size is in bytes and includes the terminating null: "1" is written as 4 bytes.
  const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, value->c_str(),
                                         static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
  Check(status == ERROR_SUCCESS, "cannot write " + win32::Narrow(key) + "\\" + win32::Narrow(name));
}

}  // namespace

// before_ is read in the initializer list, so it holds the old value by the time the body
// overwrites it. Only the pointers key and name are kept; the strings must outlive this object.
ScopedUserString::ScopedUserString(const wchar_t* key, const wchar_t* name, const std::optional<std::wstring>& value)
    : key_(key), name_(name), before_(ReadUserString(key, name)) {
  WriteUserString(key, name, value);
}

ScopedUserString::~ScopedUserString() {
  // Destructors are noexcept by default, so a CheckFailed that left this one would end the whole
  // process.
  try {
    WriteUserString(key_, name_, before_);
  } catch (const CheckFailed&) {
    // A destructor cannot fail the test; the next test of the value writes it anew.
  }
}

ScopedVariable::ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
  wchar_t before[4096] = {};
  const DWORD length = GetEnvironmentVariableW(name, before, 4096);
  // On success the length leaves out the terminator. A result of 4096 or more is the size needed,
  // and the buffer then holds no usable text.
  if (length > 0 && length < 4096) before_ = std::wstring(before, length);
  SetEnvironmentVariableW(name, value.c_str());
}

ScopedVariable::~ScopedVariable() { SetEnvironmentVariableW(name_, before_ ? before_->c_str() : nullptr); }

long long FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  // The high half is widened before the shift; shifting a 32-bit DWORD by 32 would be undefined.
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<RelayedCall> RelayedCalls(const std::wstring& log, long long offset, std::optional<DWORD> thread) {
  const std::string text = ReadWholeFile(log);
  std::vector<RelayedCall> calls;
  // An offset past the end of the log is cut to its size, which gives an empty list.
  std::size_t start = static_cast<std::size_t>(std::min<long long>(offset, static_cast<long long>(text.size())));
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // The thread's number in hexadecimal, ":Call " or ":Ret  ", then "DLL.FUNCTION(".
    const std::size_t colon = line.find(':');
    // A line without a colon is skipped here too, as npos is greater than 8.
    if (colon == 0 || colon > 8 || line.find_first_not_of("0123456789abcdef") != colon) continue;
    const bool is_call = line.compare(colon, 6, ":Call ") == 0;
    if (!is_call && line.compare(colon, 6, ":Ret  ") != 0) continue;
    const DWORD line_thread = static_cast<DWORD>(std::strtoul(line.substr(0, colon).c_str(), nullptr, 16));
    if (thread && line_thread != *thread) continue;
    // Both markers are six characters long: in "0123:Call user32.DestroyWindow(" the name starts
    // at 4 + 6 = 10.
    const std::size_t name = colon + 6;
    const std::size_t open = line.find('(', name);
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    // Only calls of exported functions: the channel also logs the loader's calls into DLLs
    // ("Call PE DLL (proc=...") and window procedures ("Call window proc ...").
    const std::string qualified = line.substr(name, open - name);
    const std::size_t dot = qualified.find('.');
    if (dot == std::string::npos || dot == 0 || qualified.find(' ') != std::string::npos) continue;
    const std::string function = qualified.substr(dot + 1);
    if (is_call) {
      calls.push_back(RelayedCall{line_thread, function, line.substr(open + 1, close - open - 1), {}});
      continue;
    }
    // A return belongs to the latest call of the same function on its thread still open.
    const std::size_t value = line.find("retval=", close);
    // Searching backwards pairs nested calls of one function correctly, the inner one returning
    // first. A return whose call came before the offset finds no match and is dropped.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
      if (call->thread == line_thread && call->function == function && call->result.empty()) {
        // The "?" keeps the result from staying empty, which would leave the call open for a later
        // return. With no space after the value, substr stops at the end of the line.
        call->result = value == std::string::npos ? "?" : line.substr(value + 7, line.find(' ', value) - value - 7);
        break;
      }
    }
  }
  return calls;
}

}  // namespace velmo::e2e
