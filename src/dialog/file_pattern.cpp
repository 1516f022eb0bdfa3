// Wildcard matching of file names.
#include "dialog/file_pattern.h"

namespace velmo {
namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy matching with one remembered star: linear in the name for the patterns used here.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_name = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool MatchesPatternList(std::string_view name, std::string_view pattern_list) {
  while (true) {
    const std::size_t end = pattern_list.find(';');
    if (MatchesPattern(name, pattern_list.substr(0, end))) return true;
    if (end == std::string_view::npos) return false;
    pattern_list.remove_prefix(end + 1);
  }
}

}  // namespace velmo
