// A path that the settings file cannot hold gets "?" for its characters and then opens nothing;
// its short form opens the same file, and the volume's 8.3 names are mostly plain letters.
#include "dialog/saved_path.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace velmo {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The last names of the path, as many as the relative path has, with the separators between
// them; nullopt when the path has fewer.
std::optional<std::string> LastNamesLike(const std::string& path, std::string_view relative) {
  std::size_t names = static_cast<std::size_t>(std::count_if(relative.begin(), relative.end(), IsSeparator)) + 1;
  std::size_t start = path.size();
  while (names > 0) {
    if (start == 0) return std::nullopt;
    --start;
    while (start > 0 && !IsSeparator(path[start])) --start;
    if (!IsSeparator(path[start])) return std::nullopt;
    --names;
  }
  return path.substr(start + 1);
}

}  // namespace

std::string SavedPath(Settings& settings, BrowsingPort& browsing, const std::string& path) {
  if (settings.HoldsExactly(path)) return path;
  const std::optional<std::string> short_path = browsing.ShortPath(path);
  if (short_path && settings.HoldsExactly(*short_path)) return *short_path;
  return path;
}

std::string SavedRelativePath(Settings& settings, BrowsingPort& browsing, const std::string& folder,
                              const std::string& relative) {
  if (settings.HoldsExactly(relative)) return relative;
  const std::optional<std::string> short_path = browsing.ShortPath(folder + "\\" + relative);
  if (!short_path) return relative;
  const std::optional<std::string> short_relative = LastNamesLike(*short_path, relative);
  if (short_relative && settings.HoldsExactly(*short_relative)) return *short_relative;
  return relative;
}

}  // namespace velmo
