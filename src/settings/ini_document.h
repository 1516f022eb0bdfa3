// The settings file held in memory as its code-page-932 bytes, line by line, so that a rewrite
// gives back every line it did not change byte for byte.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velmo {

// All names and values here are code-page-932 bytes. Section and key names match without regard
// to blanks around them or to the letter case of ASCII letters; the first of duplicate sections
// or keys is the one found and the one a write updates.
class IniDocument {
 public:
  // An empty file.
  IniDocument() = default;
  // Reads any bytes: lines end in CR LF, LF or CR; what is neither a section line nor a key line
  // is kept as it is and never looked at.
  explicit IniDocument(std::string_view bytes);

  // The index points into the line list, so a copy would point into the wrong one.
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;
  IniDocument(IniDocument&&) = default;
  IniDocument& operator=(IniDocument&&) = default;

  // The key's value without the blanks around it and without one matching pair of surrounding
  // quotes; nullopt when the section or the key is missing.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // Stores the value: in place when the key exists, else as a new line after the last key line
  // of its section, else in a new section at the end. False, and nothing changed, when the line
  // written would not read back as that section, key and value (a line break in any of them, "="
  // in the key, "]" in the section, a key read as a comment or a section line).
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The whole file's bytes.
  std::string Bytes() const;

 private:
  struct Line {
    std::string text;             // without its line ending
    std::string ending;           // "\r\n", "\n", "\r", or "" for a last line without one
    std::size_t value_start = 0;  // for a key line, the offset just after its "="
  };
  using LineList = std::list<Line>;

  struct Section {
    LineList::iterator last_key_line;  // the header while the section has no key line
    std::unordered_map<std::string, LineList::iterator> keys;  // by folded name
  };

  // A new key line after the given line, which gets a line ending first if it had none.
  LineList::iterator InsertKeyLine(LineList::iterator after, std::string text,
                                   std::size_t value_start);

  LineList lines_;
  std::unordered_map<std::string, Section> sections_;  // by folded name
};

// The longest start of the bytes that has at most max_bytes bytes and does not split a
// double-byte character.
std::string_view Cp932Prefix(std::string_view bytes, std::size_t max_bytes);

}  // namespace velmo
