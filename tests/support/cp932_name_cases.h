// Characters of file names made on phones and Macs, with the code page 932 bytes both platforms
// must write for them. Those with a true form keep its bytes (Microsoft's table for code page 932:
// 0x8160 ～, 0x817C －, 0x815C ―, 0x8161 ∥, 0x8191 ￠, 0x8192 ￡, 0x81CA ￢); those that code page
// 932 reaches only by a best fit, or not at all, become "?".
#pragma once

namespace velmo::testing {

struct Cp932NameCase {
  const char* what;
  const char* character;  // UTF-8
  const char* bytes;      // code page 932
  bool exact;             // false when the bytes are only the "?" of a character without a true form
};

inline constexpr Cp932NameCase kCp932NameCases[] = {
    {"wave dash U+301C, best fit only", "〜", "?", false},
    {"minus sign U+2212, best fit only", "−", "?", false},
    {"double vertical line U+2016, best fit only", "‖", "?", false},
    {"cent sign U+00A2, best fit only", "¢", "?", false},
    {"pound sign U+00A3, best fit only", "£", "?", false},
    {"not sign U+00AC, best fit only", "¬", "?", false},
    {"em dash U+2014, best fit only", "—", "?", false},
    {"fullwidth tilde U+FF5E", "～", "\x81\x60", true},
    {"fullwidth hyphen-minus U+FF0D", "－", "\x81\x7C", true},
    {"horizontal bar U+2015", "―", "\x81\x5C", true},
    {"parallel to U+2225", "∥", "\x81\x61", true},
    {"fullwidth cent sign U+FFE0", "￠", "\x81\x91", true},
    {"fullwidth pound sign U+FFE1", "￡", "\x81\x92", true},
    {"fullwidth not sign U+FFE2", "￢", "\x81\xCA", true},
    {"kanji", "写", "\x8E\xCA", true},
    {"latin small e with acute, no form", "é", "?", false},
    {"emoji, no form", "😀", "?", false},
};

}  // namespace velmo::testing
