// The core's UTF-8 text and the wide (UTF-16) text that every W function of Windows takes.
#pragma once

#include <string>
#include <string_view>

namespace velmo::win32 {

// An invalid UTF-8 sequence becomes U+FFFD, as MultiByteToWideChar does without flags.
std::wstring Widen(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

}  // namespace velmo::win32
