// MultiByteToWideChar and WideCharToMultiByte with code page 932. The whole text is converted in
// one call when it can be; only a text with something that does not convert is walked character
// by character, so each such character gives exactly one "?" or ends the conversion.
#include "platform/win32/files/cp932_codec.h"

#include <windows.h>

#include <climits>

#include "core/failure.h"
#include "core/text.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {
namespace {

constexpr UINT kCodePage = 932;

int Length(std::size_t size) {
  if (size > INT_MAX) throw Failure("text too long to convert");
  return static_cast<int>(size);
}

// Strict UTF-16 of UTF-8, or nothing when the bytes are not valid UTF-8.
bool StrictWiden(std::string_view utf8, std::wstring& wide) {
  if (utf8.empty()) {
    wide.clear();
    return true;
  }
  const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), Length(utf8.size()), nullptr, 0);
  if (needed == 0) return false;
  wide.resize(static_cast<std::size_t>(needed));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), Length(utf8.size()), wide.data(), needed);
  return true;
}

// Code page 932 of UTF-16; false when some character has no form there. WC_NO_BEST_FIT_CHARS:
// without it Windows would quietly write "e" for "é" and the like.
bool WideToCp932(std::wstring_view wide, std::string& cp932) {
  if (wide.empty()) {
    cp932.clear();
    return true;
  }
  BOOL used_default = FALSE;
  const int needed = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), Length(wide.size()),
                                         nullptr, 0, "?", &used_default);
  if (needed == 0 || used_default) return false;
  cp932.resize(static_cast<std::size_t>(needed));
  WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), Length(wide.size()), cp932.data(), needed,
                      "?", &used_default);
  return true;
}

// The length of the code page 932 character at the text's start by its byte structure, or 0
// when it starts no valid character: 0x80, 0xA0 and 0xFD to 0xFF are no characters, a lead
// byte needs a trail byte 0x40 to 0x7E or 0x80 to 0xFC.
std::size_t Cp932CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80 || (lead >= 0xA1 && lead <= 0xDF)) return 1;
  const bool is_lead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  if (!is_lead || text.size() < 2) return 0;
  const auto trail = static_cast<unsigned char>(text[1]);
  return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC) ? 2 : 0;
}

// UTF-16 of valid code page 932, or false when some character is unassigned.
bool Cp932ToWide(std::string_view cp932, std::wstring& wide) {
  if (cp932.empty()) {
    wide.clear();
    return true;
  }
  const int needed = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, cp932.data(), Length(cp932.size()), nullptr, 0);
  if (needed == 0) return false;
  wide.resize(static_cast<std::size_t>(needed));
  MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, cp932.data(), Length(cp932.size()), wide.data(), needed);
  return true;
}

}  // namespace

std::string Win32Cp932Codec::ToCp932(std::string_view utf8) {
  std::wstring wide;
  std::string cp932;
  if (StrictWiden(utf8, wide) && WideToCp932(wide, cp932)) return cp932;
  cp932.clear();
  std::string character;
  while (!utf8.empty()) {
    const std::size_t length = Utf8CharacterLength(utf8);
    if (StrictWiden(utf8.substr(0, length), wide) && WideToCp932(wide, character)) {
      cp932 += character;
    } else {
      cp932 += '?';
    }
    utf8.remove_prefix(length);
  }
  return cp932;
}

std::string Win32Cp932Codec::FromCp932(std::string_view cp932) {
  std::size_t valid = 0;
  while (valid < cp932.size()) {
    const std::size_t length = Cp932CharacterLength(cp932.substr(valid));
    if (length == 0) break;
    valid += length;
  }
  std::wstring wide;
  if (Cp932ToWide(cp932.substr(0, valid), wide)) return Narrow(wide);
  // Some double-byte character in the valid-looking part is unassigned: convert up to it.
  std::wstring converted;
  std::size_t position = 0;
  while (position < valid) {
    const std::size_t length = Cp932CharacterLength(cp932.substr(position));
    if (!Cp932ToWide(cp932.substr(position, length), wide)) break;
    converted += wide;
    position += length;
  }
  return Narrow(converted);
}

}  // namespace velmo::win32
