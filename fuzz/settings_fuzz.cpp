// The settings file: any bytes read by IniDocument and by SettingsStore, then one key written
// back. Each result is compared with ReferenceIni, a separate model of the same rules: a write
// changes exactly one line or adds one (with its section header when the section is new) and
// leaves every other byte as it was; the file reads back with the new value and every other
// key unchanged.
//
// Input: FILE, optionally followed by NUL SECTION NUL KEY NUL VALUE (code page 932 bytes). Without
// that tail the write goes to one of the file's own keys, picked by the input's length.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_codec.h"
#include "ini_reference.h"
#include "memory_settings_file.h"
#include "settings/ini_document.h"
#include "settings/settings_store.h"

namespace velmo::fuzz {
namespace {

constexpr std::size_t kValueByteLimit = 255;
constexpr const char* kPath = "C:\\velmo\\zzz\\Velmo5.ini";
constexpr const char* kDefault = "(default)";

struct WriteRequest {
  std::string section;
  std::string key;
  std::string value;
};

std::string Described(const WriteRequest& request) {
  return "[" + Shown(request.section) + "] " + Shown(request.key) + "=" + Shown(request.value);
}

std::string Described(const std::optional<std::string>& value) {
  return value ? Shown(*value) : "missing";
}

struct SettingsInput {
  std::string_view file;
  WriteRequest request;
};

SettingsInput Split(std::string_view input) {
  std::vector<std::size_t> nuls;
  for (std::size_t at = input.size(); nuls.size() < 3 && at-- > 0;) {
    if (input[at] == '\0') nuls.push_back(at);
  }
  if (nuls.size() == 3) {
    const auto part = [&](std::size_t from, std::size_t to) {
      return std::string(input.substr(from + 1, to - from - 1));
    };
    return {input.substr(0, nuls[2]),
            {part(nuls[2], nuls[1]), part(nuls[1], nuls[0]), part(nuls[0], input.size())}};
  }
  static const std::string kNewValue = Codec().ToCp932("新しい値");
  const ReferenceIni reference(input);
  const auto& names = reference.Names();
  if (names.empty()) return {input, {"Velmo5", Codec().ToCp932("画像フォルダ"), kNewValue}};
  const auto& [section, key] = names[input.size() % names.size()];
  return {input, {section, key, kNewValue}};
}

bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) return false;
  }
  return true;
}

std::optional<std::string> Found(const IniDocument& document, std::string_view section,
                                 std::string_view key) {
  const std::optional<std::string_view> value = document.Find(section, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The new file holds the old one's lines, with one line's text changed, or with one line put in
// (or a header and a key line added at the end); only the line before an added one may gain a
// line ending, and only when it had none.
void RequireOneLineChanged(std::string_view before, std::string_view after,
                           const WriteRequest& request) {
  const std::vector<ReferenceLine> old_lines = SplitLines(before);
  const std::vector<ReferenceLine> new_lines = SplitLines(after);
  const auto same = [](const ReferenceLine& a, const ReferenceLine& b) {
    return a.text == b.text && a.ending == b.ending;
  };
  const auto gained_ending = [](const ReferenceLine& old_line, const ReferenceLine& new_line) {
    return old_line.text == new_line.text &&
           (old_line.ending == new_line.ending ||
            (old_line.ending.empty() && new_line.ending == "\r\n"));
  };
  const std::string what =
      "writing " + Described(request) + " into " + Shown(before) + " gave " + Shown(after);
  if (new_lines.size() == old_lines.size()) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < old_lines.size(); ++i) {
      if (same(old_lines[i], new_lines[i])) continue;
      if (++changed > 1 || old_lines[i].ending != new_lines[i].ending) {
        Broken(what + ": expected one line's text changed, got more");
      }
    }
    return;
  }
  const std::size_t added = new_lines.size() - old_lines.size();
  if (new_lines.size() < old_lines.size() || added > 2) {
    Broken(what + ": expected at most two lines added, got " + std::to_string(new_lines.size()) +
           " lines from " + std::to_string(old_lines.size()));
  }
  std::size_t first_new = 0;
  while (first_new < old_lines.size() && same(old_lines[first_new], new_lines[first_new])) {
    ++first_new;
  }
  if (first_new < old_lines.size() && gained_ending(old_lines[first_new], new_lines[first_new])) {
    ++first_new;
  }
  if (added == 2 && first_new != old_lines.size()) {
    Broken(what + ": expected a new section at the end, got lines put in at line " +
           std::to_string(first_new + 1));
  }
  for (std::size_t i = first_new; i < old_lines.size(); ++i) {
    if (!same(old_lines[i], new_lines[i + added])) {
      Broken(what + ": line " + std::to_string(i + 1) + " of the old file changed");
    }
  }
}

// Lookups of the file's own keys and of the request's key, in both models.
void RequireSameLookups(const IniDocument& document, const ReferenceIni& reference,
                        const WriteRequest& request, std::string_view file) {
  auto names = reference.Names();
  names.emplace_back(request.section, request.key);
  for (const auto& [section, key] : names) {
    const std::optional<std::string> got = Found(document, section, key);
    const std::optional<std::string> expected = reference.Find(section, key);
    if (got != expected) {
      Broken("looking up [" + Shown(section) + "] " + Shown(key) + " in " + Shown(file) +
             ": expected " + Described(expected) + ", got " + Described(got));
    }
  }
}

void CheckDocument(std::string_view file, const WriteRequest& request) {
  IniDocument document(file);
  const std::string unchanged = document.Bytes();
  if (unchanged != file) {
    Broken("reading " + Shown(file) + " and writing it back unchanged gave " + Shown(unchanged));
  }
  const ReferenceIni reference(file);
  RequireSameLookups(document, reference, request, file);

  const std::optional<std::string> expected =
      reference.AfterWrite(request.section, request.key, request.value);
  if (!expected && IsPlainName(request.section) && IsPlainName(request.key) &&
      !HasLineBreak(request.value)) {
    Broken("the reference refused the plain write " + Described(request));
  }
  const bool taken = document.Set(request.section, request.key, request.value);
  const std::string after = document.Bytes();
  if (taken != expected.has_value()) {
    Broken("writing " + Described(request) + " into " + Shown(file) + ": expected it " +
           (expected ? "taken" : "refused") + ", got it " + (taken ? "taken" : "refused"));
  }
  if (after != expected.value_or(std::string(file))) {
    Broken("writing " + Described(request) + " into " + Shown(file) + ": expected " +
           Shown(expected.value_or(std::string(file))) + ", got " + Shown(after));
  }
  if (!taken) return;
  RequireOneLineChanged(file, after, request);

  const IniDocument reread(after);
  const std::optional<std::string> read_back = Found(reread, request.section, request.key);
  if (read_back != LookedUpValue(request.value)) {
    Broken("after writing " + Described(request) + " the file " + Shown(after) + " gave back " +
           Described(read_back));
  }
  for (const auto& [section, key] : reference.Names()) {
    if (Folded(section) == Folded(request.section) && Folded(key) == Folded(request.key)) continue;
    const std::optional<std::string> before = reference.Find(section, key);
    const std::optional<std::string> now = Found(reread, section, key);
    if (now != before) {
      Broken("writing " + Described(request) + " changed [" + Shown(section) + "] " + Shown(key) +
             " from " + Described(before) + " to " + Described(now));
    }
  }
}

// What the store reads: the value cut to 255 bytes between characters, in UTF-8.
std::string ExpectedRead(std::string_view file, std::string_view section, std::string_view key) {
  const std::optional<std::string> found = ReferenceIni(file).Find(section, key);
  if (!found) return kDefault;
  return Codec().FromCp932(StartWithin(*found, kValueByteLimit));
}

void CheckStore(std::string_view file, const WriteRequest& request) {
  Cp932Codec& codec = Codec();
  const std::string section = codec.FromCp932(request.section);
  const std::string key = codec.FromCp932(request.key);
  const std::string value = codec.FromCp932(request.value);
  // The store writes what the codec makes of the UTF-8 names, which need not be the bytes they
  // came from.
  const WriteRequest stored{codec.ToCp932(section), codec.ToCp932(key), codec.ToCp932(value)};

  MemorySettingsFile files{std::string(file)};
  SettingsStore store(files, codec, kPath);
  const std::string before = store.ReadSetting(section, key, kDefault);
  const std::string expected_before = ExpectedRead(file, stored.section, stored.key);
  if (before != expected_before) {
    Broken("the store read " + Described(stored) + " from " + Shown(file) + ": expected " +
           Shown(expected_before) + ", got " + Shown(before));
  }

  files.refuse_replacement = true;
  if (store.WriteSetting(section, key, value)) {
    Broken("writing " + Described(stored) + " succeeded though the file was not replaced");
  }
  if (files.Bytes() != file) Broken("a failed write changed the file to " + Shown(files.Bytes()));
  const std::string after_failure = store.ReadSetting(section, key, kDefault);
  if (after_failure != before) {
    Broken("after a failed write of " + Described(stored) + " expected " + Shown(before) +
           " still, got " + Shown(after_failure));
  }

  files.refuse_replacement = false;
  const std::optional<std::string> expected =
      ReferenceIni(file).AfterWrite(stored.section, stored.key, stored.value);
  const bool written = store.WriteSetting(section, key, value);
  if (written != expected.has_value() || files.Bytes() != expected.value_or(std::string(file))) {
    Broken("the store writing " + Described(stored) + " into " + Shown(file) + ": expected " +
           (expected ? "success and " + Shown(*expected) : "failure") + ", got " +
           (written ? "success and " : "failure and ") + Shown(files.Bytes()));
  }
  const std::string read_back = store.ReadSetting(section, key, kDefault);
  const std::string expected_back = ExpectedRead(files.Bytes(), stored.section, stored.key);
  if (read_back != expected_back) {
    Broken("after writing " + Described(stored) + " the store read " + Shown(read_back) +
           ", expected " + Shown(expected_back));
  }
}

}  // namespace
}  // namespace velmo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmo::fuzz;
  const SettingsInput input = Split(AsText(data, size));
  CheckDocument(input.file, input.request);
  CheckStore(input.file, input.request);
  return 0;
}
