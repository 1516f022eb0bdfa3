// Letter-case rules for the ASCII letters of setting words and switches (Japanese text has no
// letter case, so only ASCII letters are folded), blanks around a text, and the length of a
// UTF-8 character.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

std::string AsciiUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The text without the spaces and tabs at its ends: a view into the text given.
std::string_view TrimBlanks(std::string_view text);

// The bytes of the UTF-8 character at the start of a text that is not empty, or 1 for a byte that
// starts none; a character cut short ends where its continuation bytes end.
std::size_t Utf8CharacterLength(std::string_view text);

}  // namespace velmo
