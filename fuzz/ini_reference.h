// A second model of the settings file's rules, written apart from IniDocument and as plainly as
// possible, so that the settings target can tell what a lookup and a write must give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmo::fuzz {

struct ReferenceLine {
  std::string text;
  std::string ending;  // "\r\n", "\n", "\r" or "" for a last line without one
};

// Lines end at CR LF, LF or CR.
inline std::vector<ReferenceLine> SplitLines(std::string_view bytes) {
  std::vector<ReferenceLine> lines;
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back({std::move(text), "\r\n"});
      text.clear();
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back({std::move(text), std::string(1, bytes[i])});
      text.clear();
    } else {
      text += bytes[i];
    }
  }
  if (!text.empty()) lines.push_back({std::move(text), ""});
  return lines;
}

inline std::string JoinLines(const std::vector<ReferenceLine>& lines) {
  std::string bytes;
  for (const ReferenceLine& line : lines) bytes += line.text + line.ending;
  return bytes;
}

// Code page 932 lead bytes: with the byte after them they make one character.
inline bool IsLead(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

inline bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

inline std::string_view WithoutBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlankByte(text[first])) ++first;
  while (last > first && IsBlankByte(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// Blanks around the name dropped, single-byte ASCII capitals made small.
inline std::string Folded(std::string_view name) {
  name = WithoutBlanks(name);
  std::string folded;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsLead(name[i]) && i + 1 < name.size()) {
      folded += name[i];
      folded += name[++i];
    } else if (name[i] >= 'A' && name[i] <= 'Z') {
      folded += static_cast<char>(name[i] + ('a' - 'A'));
    } else {
      folded += name[i];
    }
  }
  return folded;
}

struct ReferenceKind {
  enum { kOther, kSection, kKey } kind = kOther;
  std::string name;  // as written, blanks included
};

inline ReferenceKind KindOf(std::string_view text) {
  const std::string_view trimmed = WithoutBlanks(text);
  if (trimmed.empty() || trimmed[0] == ';') return {};
  if (trimmed[0] == '[') {
    for (std::size_t i = 1; i < trimmed.size(); ++i) {
      if (trimmed[i] == ']')
        return {ReferenceKind::kSection, std::string(trimmed.substr(1, i - 1))};
      if (IsLead(trimmed[i])) ++i;
    }
    return {};
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  return {ReferenceKind::kKey, std::string(text.substr(0, equals))};
}

// A value as a lookup gives it: without blanks around it and one pair of matching quotes.
inline std::string LookedUpValue(std::string_view written) {
  std::string_view value = WithoutBlanks(written);
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The longest start of at most max_bytes bytes that ends between two characters.
inline std::string_view StartWithin(std::string_view bytes, std::size_t max_bytes) {
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t next = IsLead(bytes[end]) && end + 1 < bytes.size() ? end + 2 : end + 1;
    if (next > max_bytes) break;
    end = next;
  }
  return bytes.substr(0, end);
}

inline bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

class ReferenceIni {
 public:
  explicit ReferenceIni(std::string_view bytes) : lines_(SplitLines(bytes)) {
    Section* open = nullptr;  // null before the first section and inside a later duplicate
    std::string open_name;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const ReferenceKind kind = KindOf(lines_[i].text);
      if (kind.kind == ReferenceKind::kSection) {
        const std::string folded = Folded(kind.name);
        open = sections_.count(folded) != 0 ? nullptr : &sections_[folded];
        if (open != nullptr) open->last_key = i;
        open_name = kind.name;
      } else if (kind.kind == ReferenceKind::kKey && open != nullptr) {
        open->last_key = i;
        open->keys.emplace(Folded(kind.name), i);
        names_.emplace_back(open_name, kind.name);
      }
    }
  }

  // Every (section, key) of a key line the lookups can see, as written.
  const std::vector<std::pair<std::string, std::string>>& Names() const { return names_; }

  std::optional<std::string> Find(std::string_view section, std::string_view key) const {
    const std::size_t* line = LineOf(section, key);
    if (line == nullptr) return std::nullopt;
    const std::string& text = lines_[*line].text;
    return LookedUpValue(std::string_view(text).substr(text.find('=') + 1));
  }

  // The file's bytes once the value is stored, or nullopt when the write must be refused.
  std::optional<std::string> AfterWrite(std::string_view section, std::string_view key,
                                        std::string_view value) const {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return std::nullopt;
    const std::string key_line = std::string(key) + "=" + std::string(value);
    const ReferenceKind written = KindOf(key_line);
    if (written.kind != ReferenceKind::kKey || Folded(written.name) != Folded(key)) {
      return std::nullopt;
    }
    std::vector<ReferenceLine> lines = lines_;
    if (const std::size_t* line = LineOf(section, key)) {
      std::string& text = lines[*line].text;
      text = text.substr(0, text.find('=') + 1) + std::string(value);
      return JoinLines(lines);
    }
    const auto found = sections_.find(Folded(section));
    if (found != sections_.end()) {
      const std::size_t after = found->second.last_key;
      if (lines[after].ending.empty()) lines[after].ending = "\r\n";
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, {key_line, "\r\n"});
      return JoinLines(lines);
    }
    const std::string header = "[" + std::string(section) + "]";
    const ReferenceKind header_kind = KindOf(header);
    if (header_kind.kind != ReferenceKind::kSection ||
        Folded(header_kind.name) != Folded(section)) {
      return std::nullopt;
    }
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = "\r\n";
    lines.push_back({header, "\r\n"});
    lines.push_back({key_line, "\r\n"});
    return JoinLines(lines);
  }

 private:
  struct Section {
    std::size_t last_key = 0;  // the header's line while the section has no key line
    std::map<std::string, std::size_t> keys;
  };

  const std::size_t* LineOf(std::string_view section, std::string_view key) const {
    const auto found = sections_.find(Folded(section));
    if (found == sections_.end()) return nullptr;
    const auto line = found->second.keys.find(Folded(key));
    return line == found->second.keys.end() ? nullptr : &line->second;
  }

  std::vector<ReferenceLine> lines_;
  std::map<std::string, Section> sections_;
  std::vector<std::pair<std::string, std::string>> names_;
};

}  // namespace velmo::fuzz
