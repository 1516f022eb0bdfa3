// The settings file's model in memory: lookups, the byte-preserving rewrite and bad input.
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmo {
namespace {

using namespace std::string_literals;

// "ア" and "ヂ" differ only in the trail byte, by the distance of an ASCII letter's case.
constexpr const char* kKatakanaA = "\x83\x41";
constexpr const char* kKatakanaDi = "\x83\x61";
// "ゾ": its trail byte is "]".
constexpr const char* kKatakanaZo = "\x83\x5D";

std::string Shown(const std::optional<std::string_view>& value) {
  return value ? "\"" + std::string(*value) + "\"" : "missing";
}

struct LookupCase {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  std::optional<std::string> expected;
};

TEST(IniDocument, names_match_ignoring_case_and_blanks_and_values_lose_blanks_and_quotes) {
  const LookupCase cases[] = {
      {"exact", "[Velmo5]\r\nMovie Size=Half\r\n", "Velmo5", "Movie Size", "Half"},
      {"section case", "[VELMO5]\r\nk=v\r\n", "velmo5", "k", "v"},
      {"key case", "[s]\r\nMOVIE size=v\r\n", "s", "movie SIZE", "v"},
      {"blanks around names", "  [ s\t]  \r\n \t key  =v\r\n", "s", "key", "v"},
      {"blanks in the asked name", "[s]\r\nkey=v\r\n", " s ", "\tkey ", "v"},
      {"blanks around value", "[s]\r\nk= \t v w \t\r\n", "s", "k", "v w"},
      {"double quotes", "[s]\r\nk= \"Half\" \r\n", "s", "k", "Half"},
      {"single quotes", "[s]\r\nk='Half'\r\n", "s", "k", "Half"},
      {"blanks inside quotes kept", "[s]\r\nk=\" a \"\r\n", "s", "k", " a "},
      {"unmatched quotes kept", "[s]\r\nk=\"Half'\r\n", "s", "k", "\"Half'"},
      {"one quote alone kept", "[s]\r\nk=\"\r\n", "s", "k", "\""},
      {"only one pair removed", "[s]\r\nk=\"\"x\"\"\r\n", "s", "k", "\"x\""},
      {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
      {"value holding =", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"text after ] ignored", "[s] old\r\nk=v\r\n", "s", "k", "v"},
      {"first duplicate key wins", "[s]\r\nk=first\r\nK=second\r\n", "s", "k", "first"},
      {"first duplicate section wins", "[s]\r\na=1\r\n[S]\r\na=2\r\nb=3\r\n", "s", "a", "1"},
      {"keys of a later duplicate section are not seen", "[s]\r\na=1\r\n[s]\r\nb=3\r\n", "s", "b",
       std::nullopt},
      {"comment is no key", "[s]\r\n;k=v\r\n", "s", ";k", std::nullopt},
      {"indented comment is no key", "[s]\r\n  ;k=v\r\n", "s", ";k", std::nullopt},
      {"line without = is no key", "[s]\r\nk\r\n", "s", "k", std::nullopt},
      {"key before any section is not in one", "k=v\r\n[s]\r\n", "s", "k", std::nullopt},
      {"missing section", "[s]\r\nk=v\r\n", "t", "k", std::nullopt},
      {"missing key", "[s]\r\nk=v\r\n", "s", "j", std::nullopt},
      {"bracket line without ] opens nothing", "[s]\r\n[t\r\nk=v\r\n", "s", "k", "v"},
      {"LF endings", "[s]\nk=v\n", "s", "k", "v"},
      {"CR endings", "[s]\rk=v\r", "s", "k", "v"},
      {"mixed endings", "[s]\r\na=1\nb=2\rc=3", "s", "c", "3"},
      {"trail byte not folded", std::string("[s]\r\n") + kKatakanaA + "=v\r\n", "s", kKatakanaDi,
       std::nullopt},
      {"double-byte name found", std::string("[s]\r\n") + kKatakanaA + "=v\r\n", "s", kKatakanaA,
       "v"},
      {"] as trail byte stays in the section name", std::string("[") + kKatakanaZo + "]\r\nk=v\r\n",
       kKatakanaZo, "k", "v"},
  };
  for (const LookupCase& c : cases) {
    const IniDocument document(c.file);
    const std::optional<std::string_view> found = document.Find(c.section, c.key);
    const std::optional<std::string_view> expected =
        c.expected ? std::optional<std::string_view>(*c.expected) : std::nullopt;
    EXPECT_EQ(found, expected) << c.what << ": expected " << Shown(expected) << ", got "
                               << Shown(found);
  }
}

struct RewriteCase {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  std::string value;
  std::string expected;
};

TEST(IniDocument, a_write_changes_only_its_line_and_keeps_every_other_byte) {
  const std::string file =
      "; Velmo settings\r\n"
      "[Velmo5]\r\n"
      "  Movie Size = Half \r\n"
      "Unknown=keep me\r\n"
      "\r\n"
      "; about Other\r\n"
      "[Other]\n"
      "x = 1\n";
  const RewriteCase cases[] = {
      {"existing key keeps its name as written", file, "velmo5", "movie size", "Full",
       "; Velmo settings\r\n[Velmo5]\r\n  Movie Size =Full\r\nUnknown=keep me\r\n\r\n"
       "; about Other\r\n[Other]\nx = 1\n"},
      {"new key after the section's last key line", file, "Velmo5", "New", "v",
       "; Velmo settings\r\n[Velmo5]\r\n  Movie Size = Half \r\nUnknown=keep me\r\nNew=v\r\n\r\n"
       "; about Other\r\n[Other]\nx = 1\n"},
      {"LF line keeps LF, new line ends in CR LF", file, "Other", "y", "2",
       "; Velmo settings\r\n[Velmo5]\r\n  Movie Size = Half \r\nUnknown=keep me\r\n\r\n"
       "; about Other\r\n[Other]\nx = 1\ny=2\r\n"},
      {"new section at the end", file, "path", "0", "a", file + "[path]\r\n0=a\r\n"},
      {"empty value keeps the key", "[s]\r\nk=v\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
      {"first of duplicate keys updated", "[s]\r\nk=1\r\nk=2\r\n", "s", "K", "3",
       "[s]\r\nk=3\r\nk=2\r\n"},
      {"first of duplicate sections gets the new key", "[s]\r\na=1\r\n[s]\r\nb=2\r\n", "s", "c",
       "3", "[s]\r\na=1\r\nc=3\r\n[s]\r\nb=2\r\n"},
      {"section without keys gets it after its header", "[s]\r\n; note\r\n", "s", "k", "v",
       "[s]\r\nk=v\r\n; note\r\n"},
      {"new section after a last line without line break", "[s]\nk=v", "t", "n", "1",
       "[s]\nk=v\r\n[t]\r\nn=1\r\n"},
      {"new key after a last line without line break", "[s]\nk=v", "s", "n", "1",
       "[s]\nk=v\r\nn=1\r\n"},
      {"empty file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"key before any section left alone", "k=v\r\n", "s", "k", "w", "k=v\r\n[s]\r\nk=w\r\n"},
  };
  for (const RewriteCase& c : cases) {
    IniDocument document(c.file);
    ASSERT_TRUE(document.Set(c.section, c.key, c.value)) << c.what;
    const std::string bytes = document.Bytes();
    EXPECT_EQ(bytes, c.expected) << c.what;
    const std::optional<std::string_view> read = document.Find(c.section, c.key);
    EXPECT_EQ(read, std::optional<std::string_view>(c.value))
        << c.what << ": expected the written \"" << c.value << "\", got " << Shown(read);
  }
}

TEST(IniDocument, many_new_keys_keep_their_order) {
  IniDocument document("[path]\r\n");
  for (const char* key : {"0", "1", "2"}) ASSERT_TRUE(document.Set("path", key, key));
  ASSERT_TRUE(document.Set("path", "1", "one"));
  EXPECT_EQ(document.Bytes(), "[path]\r\n0=0\r\n1=one\r\n2=2\r\n");
}

TEST(IniDocument, untouched_file_is_given_back_byte_for_byte) {
  const std::string file =
      "\xEF\xBB\xBF; odd start\r\n[s]\n  k = \"v\" \r\n\r\r\n[t\r\n=x\n;c\rz\0\xFF\x81"s;
  EXPECT_EQ(IniDocument(file).Bytes(), file);
}

struct RefusedCase {
  const char* what;
  std::string section;
  std::string key;
  std::string value;
};

TEST(IniDocument, a_line_that_would_not_read_back_is_refused_and_nothing_changes) {
  const RefusedCase cases[] = {
      {"line break in value", "s", "k", "a\r\nb=c"},
      {"LF in value", "s", "k", "a\nb"},
      {"line break in key", "s", "k\r\nx", "v"},
      {"line break in section", "s\n[t]", "k", "v"},
      {"= in key", "s", "a=b", "v"},
      {"key read as comment", "s", " ;k", "v"},
      {"key read as section line", "s", "[k]", "v"},
      {"] in section", "s]x", "k", "v"},
      {"lead byte swallowing ]", "s\x81", "k", "v"},
  };
  const std::string file = "[s]\r\nk=old\r\n";
  for (const RefusedCase& c : cases) {
    IniDocument document(file);
    EXPECT_FALSE(document.Set(c.section, c.key, c.value)) << c.what << ": expected refusal";
    EXPECT_EQ(document.Bytes(), file) << c.what;
  }
}

struct BadInputCase {
  const char* what;
  std::string file;
  std::string key;
  std::string expected;
};

TEST(IniDocument, bad_bytes_load_and_the_readable_keys_are_found) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  const std::string long_line(100000, 'x');
  const BadInputCase cases[] = {
      {"binary garbage around", garbage + "\r\n[path]\r\n0=a\r\n" + garbage, "0", "a"},
      {"NUL bytes in line", "[path]\r\n0=a\0b\r\n1=c\r\n"s, "1", "c"},
      {"NUL kept in value", "[path]\r\n0=a\0b\r\n"s, "0", "a\0b"s},
      {"100000-byte line", "[path]\r\n" + long_line + "\r\n0=" + long_line + "\r\n1=b\r\n", "1",
       "b"},
      {"100000-byte value", "[path]\r\n0=" + long_line, "0", long_line},
      {"invalid cp932", "[path]\r\n0=\x80\xA0\xFD\xFE\xFF\r\n1=\x81\r\n2=ok", "2", "ok"},
      {"lone lead byte at the end", "[path]\r\n0=\x81", "0", "\x81"},
      {"no newline at end", "[path]\r\n0=last", "0", "last"},
  };
  for (const BadInputCase& c : cases) {
    const IniDocument document(c.file);
    const std::optional<std::string_view> found = document.Find("path", c.key);
    EXPECT_EQ(found, std::optional<std::string_view>(c.expected))
        << c.what << ": expected the key's value, got " << Shown(found);
    EXPECT_EQ(document.Bytes(), c.file) << c.what;
  }
}

struct PrefixCase {
  const char* what;
  std::string bytes;
  std::size_t max_bytes;
  std::string expected;
};

TEST(Cp932Prefix, a_cut_never_splits_a_double_byte_character) {
  const PrefixCase cases[] = {
      {"short enough", "abc", 3, "abc"},
      {"single bytes cut", "abcd", 3, "abc"},
      {"character ending at the limit kept",
       "a\x95\xC7"
       "b",
       3, "a\x95\xC7"},
      {"character across the limit dropped", "ab\x95\xC7", 3, "ab"},
      {"trail byte like a letter", "\x83\x41\x83\x41", 3, "\x83\x41"},
      {"half-width katakana is one byte", "\xB1\xB2\xB3\xB4", 3, "\xB1\xB2\xB3"},
      {"empty", "", 255, ""},
      {"nothing fits", "\x95\xC7", 1, ""},
  };
  for (const PrefixCase& c : cases) {
    EXPECT_EQ(Cp932Prefix(c.bytes, c.max_bytes), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace velmo
