// Where the arguments start in a whole command line as the system passes it: after the program's
// own path and the blanks that follow it. A template, so that Windows works in its UTF-16 text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace velmo {

// program_paths: the spellings the program file is known by (as loaded, its long form).
// same_path(a, b): whether two paths of equal length name the same file, as the file system
// compares names.
//
// A quoted path ends at its closing quote. An unquoted one may hold blanks (Windows starts a
// saver so when its path does), so a known spelling followed by a blank or the end is taken as a
// whole; any other unquoted path ends at its first blank. The rest is kept as the caller passed
// it: a blank that the caller quoted into the argument (" /s") stays, quotes and all.
template <typename Char, typename SamePath>
std::size_t ArgumentsStart(std::basic_string_view<Char> command_line,
                           const std::vector<std::basic_string_view<Char>>& program_paths, SamePath same_path) {
  const auto is_blank = [](Char c) { return c == Char(' ') || c == Char('\t'); };
  std::size_t position = 0;
  bool known_path = false;
  if (!command_line.empty() && command_line[0] == Char('"')) {
    const std::size_t closing = command_line.find(Char('"'), 1);
    position = closing == std::basic_string_view<Char>::npos ? command_line.size() : closing + 1;
  } else {
    for (const std::basic_string_view<Char> path : program_paths) {
      if (path.empty() || path.size() > command_line.size()) continue;
      if (path.size() < command_line.size() && !is_blank(command_line[path.size()])) continue;
      if (!same_path(command_line.substr(0, path.size()), path)) continue;
      position = path.size();
      known_path = true;
      break;
    }
  }
  if (!known_path) {
    while (position < command_line.size() && !is_blank(command_line[position])) ++position;
  }
  while (position < command_line.size() && is_blank(command_line[position])) ++position;
  return position;
}

}  // namespace velmo
