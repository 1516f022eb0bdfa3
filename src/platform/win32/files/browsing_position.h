// Where the settings dialog browses on Windows: the current drive, its current folder and each
// other drive's own folder, held as paths rather than as the process's current directory, which
// Windows keeps open so that the folder can be neither renamed nor removed. Plain C++, so that the
// rules of relative paths are tested without Windows.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmo::win32 {

class BrowsingPosition {
 public:
  // A drive's folder as the process was given it (the variable "=X:" of its environment);
  // nullopt when it was given none.
  using InheritedFolder = std::function<std::optional<std::wstring>(wchar_t drive)>;

  // starting_folder: the process's current directory, full, when browsing begins.
  BrowsingPosition(std::wstring starting_folder, InheritedFolder inherited);

  // The current drive's letter in capitals; L'\0' while the current folder is on a network
  // share (\\server\share).
  wchar_t Drive() const { return drive_; }
  const std::wstring& Folder() const { return folder_; }
  // The drive's own folder: the current one for the current drive, else the one last entered
  // on it, else the inherited one, else its root ("D:\").
  std::wstring FolderOf(wchar_t drive) const;

  // The full path that a path leads to from here, by the rules of Windows' relative paths, with
  // its "." and ".." names still in it: "X:\a" and "\\server\share\a" as they are, "X:a" from
  // drive X's own folder, "\a" from the current drive's root (or share), "a" from the current
  // folder. Either "\" or "/" separates names.
  std::wstring Target(std::wstring_view path) const;

  // A folder entered by a path becomes its drive's folder; it becomes the current folder too
  // unless it lies on another drive than the current one.
  void Entered(std::wstring folder);
  // The folder becomes the current one, and its drive the current drive.
  void MakeCurrent(std::wstring folder);

 private:
  std::wstring CurrentRoot() const;

  wchar_t drive_ = L'\0';
  std::wstring folder_;
  // The folder of each drive entered, the current one's included, by capital letter.
  std::map<wchar_t, std::wstring> drive_folders_;
  InheritedFolder inherited_;
};

}  // namespace velmo::win32
