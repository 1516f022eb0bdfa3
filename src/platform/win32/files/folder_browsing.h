// The process's current drive and folders on Windows, and the drives, folder entries and files
// the settings dialog lists.
#pragma once

#include <string>
#include <vector>

#include "dialog/browsing_port.h"

namespace velmo::win32 {

// Windows keeps one current folder for the process; the folder of every other drive lives in
// the hidden environment variables "=X:", which SetCurrentDirectoryW and GetFullPathNameW read
// but, unlike the command prompt and the C runtime's _wchdir, never write. This class writes
// them at every change, so each drive keeps its own folder.
class Win32Browsing : public BrowsingPort {
 public:
  std::vector<char> Drives() override;
  char CurrentDrive() override;
  void ChangeDrive(char letter) override;
  std::string CurrentFolder() override;
  std::string CurrentFolderOf(char letter) override;
  void ChangeFolder(const std::string& path) override;
  FolderListing FolderEntries(const std::string& folder) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  std::optional<std::string> ShortPath(const std::string& path) override;
};

}  // namespace velmo::win32
