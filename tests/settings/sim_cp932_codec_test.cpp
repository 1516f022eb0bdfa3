// The simulated desktop's code page 932 conversion.
#include "platform/sim/files/sim_cp932_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cp932_name_cases.h"

namespace velmo::sim {
namespace {

using namespace std::string_literals;

struct ConversionCase {
  const char* what;
  std::string from;
  std::string expected;
};

TEST(IconvCp932Codec, utf8_becomes_code_page_932_and_what_has_no_form_becomes_a_question_mark) {
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"ascii", "Movie Size", "Movie Size"},
      {"section name", "壁紙", "\x95\xC7\x8E\x86"},
      {"backslash and trail byte 0x5C", "C:\\ソ\\", "C:\\\x83\\\\"},
      {"half-width katakana", "ｱ", "\xB1"},
      {"character without a form", "a😀b", "a?b"},
      {"two characters without a form", "😀𠮷", "??"},
      {"invalid utf-8 byte",
       "a\xFF"
       "b",
       "a?b"},
      {"utf-8 character cut short",
       "a\xE3\x81"
       "b",
       "a?b"},
      {"utf-8 character cut short at the end", "a\xE3\x81", "a?"},
      {"NUL kept", "a\0b"s, "a\0b"s},
  };
  IconvCp932Codec codec;
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(codec.ToCp932(c.from), c.expected) << c.what;
  }
}

// Windows, asked for no best fit, writes "?" for a character whose bytes read back as another.
TEST(IconvCp932Codec, a_character_reached_only_by_a_best_fit_becomes_a_question_mark) {
  IconvCp932Codec codec;
  for (const testing::Cp932NameCase& c : testing::kCp932NameCases) {
    const std::string name = std::string("n") + c.character + ".bmp";
    EXPECT_EQ(codec.ToCp932(name), std::string("n") + c.bytes + ".bmp") << c.what;
    if (c.exact) {
      EXPECT_EQ(codec.FromCp932(codec.ToCp932(name)), name) << c.what << " read back";
    }
  }
  EXPECT_EQ(codec.ToCp932("a〜b～c"), "a?b\x81\x60" "c") << "the refused character alone becomes ?";
}

TEST(IconvCp932Codec, code_page_932_becomes_utf8_up_to_the_first_invalid_sequence) {
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"section name", "\x95\xC7\x8E\x86", "壁紙"},
      {"trail byte 0x5C", "C:\\\x83\\\\", "C:\\ソ\\"},
      {"half-width katakana", "\xB1", "ｱ"},
      {"invalid single byte",
       "ab\x80"
       "cd",
       "ab"},
      {"invalid trail byte",
       "ab\x95\x20"
       "cd",
       "ab"},
      {"lone lead byte at the end", "ab\x95", "ab"},
      {"invalid first byte",
       "\xFF"
       "abc",
       ""},
  };
  IconvCp932Codec codec;
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(codec.FromCp932(c.from), c.expected) << c.what;
  }
}

TEST(IconvCp932Codec, a_conversion_stopped_early_does_not_affect_the_next) {
  IconvCp932Codec codec;
  EXPECT_EQ(codec.FromCp932("a\x95"), "a");
  EXPECT_EQ(codec.FromCp932("\xC7\x8E\x86"), "ﾇ紙") << "the half-width ﾇ, then 紙";
  EXPECT_EQ(codec.ToCp932("\xE3\x81"), "?");
  EXPECT_EQ(codec.ToCp932("\x82"), "?");
}

TEST(IconvCp932Codec, long_text_converts_whole) {
  std::string utf8;
  std::string cp932;
  for (int i = 0; i < 20000; ++i) {
    utf8 += "壁a";
    cp932 +=
        "\x95\xC7"
        "a";
  }
  IconvCp932Codec codec;
  EXPECT_EQ(codec.ToCp932(utf8), cp932);
  EXPECT_EQ(codec.FromCp932(cp932), utf8);
}

}  // namespace
}  // namespace velmo::sim
