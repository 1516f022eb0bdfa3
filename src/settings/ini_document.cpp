// Line splitting, line kinds and name folding of the settings file's bytes.
#include "settings/ini_document.h"

#include <iterator>
#include <utility>

#include "core/text.h"

namespace velmo {
namespace {

constexpr std::string_view kWrittenLineEnding = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A lead byte starts a double-byte character; its trail byte may look like an ASCII letter or
// like "]", so neither folding nor the search for "]" may treat it as a character of its own.
bool IsLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t CharacterLength(std::string_view text, std::size_t at) {
  return IsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

std::string FoldName(std::string_view name) {
  name = TrimBlanks(name);
  std::string folded;
  folded.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = CharacterLength(name, i);
    if (length == 1 && name[i] >= 'A' && name[i] <= 'Z') {
      folded += static_cast<char>(name[i] - 'A' + 'a');
    } else {
      folded.append(name, i, length);
    }
    i += length;
  }
  return folded;
}

enum class LineKind { kOther, kSection, kKey };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;        // untrimmed
  std::size_t value_start = 0;  // key lines: the offset after "="
};

// "[name]" with anything after the "]" ignored; a "[" line without "]" is neither a section
// nor a key.
ParsedLine ParseBracketLine(std::string_view text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); i += CharacterLength(text, i)) {
    if (text[i] == ']') return {LineKind::kSection, text.substr(open + 1, i - open - 1), 0};
  }
  return {};
}

ParsedLine ParseLine(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  if (first == text.size() || text[first] == ';') return {};
  if (text[first] == '[') return ParseBracketLine(text, first);
  // "=" is below every trail byte, so a plain byte search cannot land inside a character.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  return {LineKind::kKey, text.substr(0, equals), equals + 1};
}

std::string_view ValueOf(std::string_view text, std::size_t value_start) {
  std::string_view value = TrimBlanks(text.substr(value_start));
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

}  // namespace

IniDocument::IniDocument(std::string_view bytes) {
  Section* open_section = nullptr;  // null before the first section and inside a duplicate
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    const std::string_view text = bytes.substr(start, end == bytes.npos ? bytes.npos : end - start);
    std::size_t ending_length = 0;
    if (end != bytes.npos) {
      ending_length =
          bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
    }
    const std::string_view ending = bytes.substr(start + text.size(), ending_length);
    start += text.size() + ending_length;

    const ParsedLine parsed = ParseLine(text);
    lines_.push_back({std::string(text), std::string(ending), parsed.value_start});
    const auto line = std::prev(lines_.end());
    if (parsed.kind == LineKind::kSection) {
      const auto [section, added] = sections_.try_emplace(FoldName(parsed.name), Section{line, {}});
      open_section = added ? &section->second : nullptr;
    } else if (parsed.kind == LineKind::kKey && open_section != nullptr) {
      open_section->last_key_line = line;
      open_section->keys.try_emplace(FoldName(parsed.name), line);
    }
  }
}

std::optional<std::string_view> IniDocument::Find(std::string_view section,
                                                  std::string_view key) const {
  const auto found_section = sections_.find(FoldName(section));
  if (found_section == sections_.end()) return std::nullopt;
  const auto found_key = found_section->second.keys.find(FoldName(key));
  if (found_key == found_section->second.keys.end()) return std::nullopt;
  const Line& line = *found_key->second;
  return ValueOf(line.text, line.value_start);
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value)) return false;
  const std::string folded_key = FoldName(key);
  std::string key_line = std::string(key) + "=" + std::string(value);
  const ParsedLine parsed_key = ParseLine(key_line);
  if (parsed_key.kind != LineKind::kKey || FoldName(parsed_key.name) != folded_key) return false;

  const std::string folded_section = FoldName(section);
  const auto found_section = sections_.find(folded_section);
  if (found_section != sections_.end()) {
    Section& target = found_section->second;
    const auto found_key = target.keys.find(folded_key);
    if (found_key != target.keys.end()) {
      Line& line = *found_key->second;
      line.text.resize(line.value_start);
      line.text += value;
      return true;
    }
    target.last_key_line =
        InsertKeyLine(target.last_key_line, std::move(key_line), parsed_key.value_start);
    target.keys.emplace(folded_key, target.last_key_line);
    return true;
  }

  std::string header = "[" + std::string(section) + "]";
  const ParsedLine parsed_header = ParseLine(header);
  if (parsed_header.kind != LineKind::kSection || FoldName(parsed_header.name) != folded_section) {
    return false;
  }
  if (!lines_.empty() && lines_.back().ending.empty()) {
    lines_.back().ending = kWrittenLineEnding;
  }
  lines_.push_back({std::move(header), std::string(kWrittenLineEnding), 0});
  Section added{std::prev(lines_.end()), {}};
  added.last_key_line =
      InsertKeyLine(added.last_key_line, std::move(key_line), parsed_key.value_start);
  added.keys.emplace(folded_key, added.last_key_line);
  sections_.emplace(folded_section, std::move(added));
  return true;
}

std::string IniDocument::Bytes() const {
  std::size_t size = 0;
  for (const Line& line : lines_) size += line.text.size() + line.ending.size();
  std::string bytes;
  bytes.reserve(size);
  for (const Line& line : lines_) {
    bytes += line.text;
    bytes += line.ending;
  }
  return bytes;
}

IniDocument::LineList::iterator IniDocument::InsertKeyLine(LineList::iterator after,
                                                           std::string text,
                                                           std::size_t value_start) {
  if (after->ending.empty()) after->ending = kWrittenLineEnding;
  return lines_.insert(std::next(after),
                       Line{std::move(text), std::string(kWrittenLineEnding), value_start});
}

std::string_view Cp932Prefix(std::string_view bytes, std::size_t max_bytes) {
  if (bytes.size() <= max_bytes) return bytes;
  std::size_t length = 0;
  while (length < bytes.size()) {
    const std::size_t next = length + CharacterLength(bytes, length);
    if (next > max_bytes) break;
    length = next;
  }
  return bytes.substr(0, length);
}

}  // namespace velmo
