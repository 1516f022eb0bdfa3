// The current drive and folders that the settings dialog browses on Windows, and the drives,
// folder entries and files it lists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog/browsing_port.h"
#include "platform/win32/files/browsing_position.h"

namespace velmo::win32 {

// Windows holds the process's current directory open without delete sharing: a folder that is
// current can be neither renamed nor removed, and its drive not ejected. So the current drive and
// folders live here, as paths. A folder is entered only to learn that it can be and how the
// system names it, and the process goes back to the program's folder at once.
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

  // For a call that moves the process's current directory as it goes (the open-file dialog):
  // the process is in the current folder during the call, and the folder the call leaves it in
  // becomes the current folder and its drive the current drive.
  void LendCurrentFolder(const std::function<void()>& call);

 private:
  // Made at the first use, from the process's current directory then.
  BrowsingPosition& Position();
  // Enters the full path and goes back to the program's folder: ERROR_SUCCESS with the folder
  // as the disk spells it in entered, or the system's error.
  unsigned long Visit(const std::wstring& folder, std::wstring& entered);

  std::optional<BrowsingPosition> position_;
  std::wstring program_folder_;
};

}  // namespace velmo::win32
