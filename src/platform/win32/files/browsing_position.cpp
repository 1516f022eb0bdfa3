// The browsing position's paths.
#include "platform/win32/files/browsing_position.h"

#include <utility>

namespace velmo::win32 {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

wchar_t UpperLetter(wchar_t letter) { return letter >= L'a' && letter <= L'z' ? letter - L'a' + L'A' : letter; }

// The capital letter of a path that starts with one and a colon; L'\0' for any other.
wchar_t DriveOf(std::wstring_view path) {
  // The length test comes first, so that an empty or one-character path never has its second
  // character read.
  if (path.size() < 2 || path[1] != L':') return L'\0';
  const wchar_t letter = UpperLetter(path[0]);
  return letter >= L'A' && letter <= L'Z' ? letter : L'\0';
}

std::wstring Joined(std::wstring base, std::wstring_view rest) {
  // A bare "D:" leaves nothing after its colon, so the base folder itself is the answer.
  if (rest.empty()) return base;
  // A root ends in its separator already: "D:\" and "a" give "D:\a", while "D:\pics" and "a" give
  // "D:\pics\a".
  if (!base.empty() && !IsSeparator(base.back())) base += L'\\';
  base += rest;
  return base;
}

// "\\server\share" of a path on a share: the part before the separator after the share's name.
std::wstring ShareRoot(std::wstring_view path) {
  std::size_t separators = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // In "\\server\share\a" the fourth separator is at index 14, and the 14 characters before it
    // are "\\server\share".
    if (IsSeparator(path[i]) && ++separators == 4) return std::wstring(path.substr(0, i));
  }
  return std::wstring(path);
}

}  // namespace

BrowsingPosition::BrowsingPosition(std::wstring starting_folder, InheritedFolder inherited)
    : inherited_(std::move(inherited)) {
  MakeCurrent(std::move(starting_folder));
}

std::wstring BrowsingPosition::FolderOf(wchar_t drive) const {
  const wchar_t letter = UpperLetter(drive);
  if (const auto entered = drive_folders_.find(letter); entered != drive_folders_.end()) return entered->second;
  // An inherited folder counts only as a full path on that very drive.
  if (std::optional<std::wstring> given = inherited_ ? inherited_(letter) : std::nullopt;
      given && DriveOf(*given) == letter && given->size() > 2 && IsSeparator((*given)[2])) {
    return *std::move(given);
  }
  return std::wstring{letter, L':', L'\\'};
}

std::wstring BrowsingPosition::Target(std::wstring_view path) const {
  // Tested before the single leading separator below, which would otherwise put the current root
  // in front of a share's path.
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return std::wstring(path);
  if (const wchar_t drive = DriveOf(path); drive != L'\0') {
    if (path.size() > 2 && IsSeparator(path[2])) return std::wstring(path);
    return Joined(FolderOf(drive), path.substr(2));
  }
  // The path brings its own separator, so the root comes without one: "C:" and "\a" give "C:\a".
  if (!path.empty() && IsSeparator(path[0])) return CurrentRoot() + std::wstring(path);
  return Joined(folder_, path);
}

void BrowsingPosition::Entered(std::wstring folder) {
  const wchar_t drive = DriveOf(folder);
  // Both must have a letter and differ; a share entered, or any folder entered from a share,
  // becomes current.
  if (drive != L'\0' && drive_ != L'\0' && drive != drive_) {
    folder[0] = drive;
    drive_folders_[drive] = std::move(folder);
    return;
  }
  MakeCurrent(std::move(folder));
}

void BrowsingPosition::MakeCurrent(std::wstring folder) {
  drive_ = DriveOf(folder);
  if (drive_ != L'\0') {
    folder[0] = drive_;
    // Copied, since folder_ takes the string itself below. A share has no entry here, and the
    // drives' remembered folders stay.
    drive_folders_[drive_] = folder;
  }
  folder_ = std::move(folder);
}

std::wstring BrowsingPosition::CurrentRoot() const {
  if (drive_ != L'\0') return std::wstring{drive_, L':'};
  return ShareRoot(folder_);
}

}  // namespace velmo::win32
