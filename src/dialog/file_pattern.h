// The file list's patterns: "*" for any run of characters, "?" for one, letters matched without
// regard to case as Windows matches file names; patterns of a list separated by ";".
#pragma once

#include <string_view>

namespace velmo {

inline constexpr const char* kBmpPatterns = "*.bmp;*.BMP";
inline constexpr const char* kJpegPatterns = "*.jpg;*.JPG;*.jpe;*.jpeg";
inline constexpr const char* kGifPatterns = "*.gif;*.GIF";
inline constexpr const char* kMoviePatterns =
    "*.avi;*.AVI;*.mov;*.MOV;*.mpeg;*.MPEG;*.asf;*.ASF;"
    "*.asx;*.ASX;*.ra;*.ram;*.rm;*.rmm;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.qt";
inline constexpr const char* kMixedPatterns = "*.bmp;*.BMP;*.jpg;*.JPG;*.gif;*.GIF";

bool MatchesPattern(std::string_view name, std::string_view pattern);
bool MatchesPatternList(std::string_view name, std::string_view pattern_list);

}  // namespace velmo
