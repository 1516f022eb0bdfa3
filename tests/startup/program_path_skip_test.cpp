// The arguments after the program's path in a whole command line: quoted and unquoted paths,
// paths with blanks in their long or short spelling, letter case, and the blanks after the path.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "startup/program_path_skip.h"

namespace velmo {
namespace {

constexpr std::string_view kLongPath = "C:\\Program Files\\My Savers\\velmo.scr";
constexpr std::string_view kShortPath = "C:\\PROGRA~1\\MYSAVE~1\\VELMO.SCR";

std::string Arguments(std::string_view command_line, const std::vector<std::string_view>& program_paths) {
  const std::size_t start = ArgumentsStart<char>(command_line, program_paths, [](std::string_view a, std::string_view b) {
    return EqualsIgnoringCase(a, b);
  });
  return std::string(command_line.substr(start));
}

TEST(ProgramPathSkip, the_arguments_follow_the_whole_program_path) {
  struct Case {
    const char* what;
    std::string_view command_line;
    const char* expected;
  };
  const Case cases[] = {
      {"quoted path", "\"C:\\Program Files\\My Savers\\velmo.scr\" /S", "/S"},
      {"quoted path without arguments", "\"C:\\Program Files\\My Savers\\velmo.scr\"", ""},
      {"unquoted long path with blanks", "C:\\Program Files\\My Savers\\velmo.scr /S", "/S"},
      {"unquoted short path", "C:\\PROGRA~1\\MYSAVE~1\\VELMO.SCR /s", "/s"},
      {"long path in other letter case", "c:\\PROGRAM FILES\\my savers\\VELMO.scr /c:1234", "/c:1234"},
      {"short path in other letter case", "c:\\progra~1\\mysave~1\\velmo.scr /p 99", "/p 99"},
      {"unquoted path alone", "C:\\Program Files\\My Savers\\velmo.scr", ""},
      {"unquoted path and blanks only", "C:\\Program Files\\My Savers\\velmo.scr  \t ", ""},
      {"tabs and blanks after the path", "C:\\Program Files\\My Savers\\velmo.scr \t /S", "/S"},
      {"a quoted blank in the argument stays", "C:\\Program Files\\My Savers\\velmo.scr \" /s\"", "\" /s\""},
      {"blanks inside the arguments stay", "C:\\Program Files\\My Savers\\velmo.scr /p  1234 ", "/p  1234 "},
      {"another program's path ends at its first blank", "C:\\Other Place\\velmo.scr /S", "Place\\velmo.scr /S"},
      {"a longer name is not the program", "C:\\Program Files\\My Savers\\velmo.scrx /S", "Files\\My Savers\\velmo.scrx /S"},
      {"the program's folder alone is not the program", "C:\\Program Files\\My Savers /S", "Files\\My Savers /S"},
      {"a bare name ends at its first blank", "velmo.scr /S", "/S"},
      {"empty command line", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Arguments(c.command_line, {kLongPath, kShortPath}), c.expected) << c.what;
  }
}

TEST(ProgramPathSkip, a_spelling_the_program_is_not_known_by_is_not_skipped_whole) {
  // Only the short spelling known: the long one with its blanks falls back to the first blank.
  EXPECT_EQ(Arguments("C:\\Program Files\\My Savers\\velmo.scr /S", {kShortPath}), "Files\\My Savers\\velmo.scr /S");
  EXPECT_EQ(Arguments("C:\\PROGRA~1\\MYSAVE~1\\VELMO.SCR /S", {kShortPath}), "/S");
  // An unknown or empty spelling is passed over, not taken as a match of nothing.
  EXPECT_EQ(Arguments("C:\\Program Files\\My Savers\\velmo.scr /S", {"", kLongPath}), "/S");
  EXPECT_EQ(Arguments("C:\\Program Files\\My Savers\\velmo.scr /S", {}), "Files\\My Savers\\velmo.scr /S");
}

TEST(ProgramPathSkip, a_quoted_path_ends_at_its_quote_whatever_the_known_spellings) {
  // The quotes say where the path ends; a known spelling inside them changes nothing.
  EXPECT_EQ(Arguments("\"C:\\Program Files\\My Savers\\velmo.scr\"/S x", {kLongPath}), "x");
  EXPECT_EQ(Arguments("\"C:\\Program Files\\My Savers\\velmo.scr", {kLongPath}), "");
}

}  // namespace
}  // namespace velmo
