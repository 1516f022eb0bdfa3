// The process's current drive and folders on the simulated desktop, and the drives, folders and
// files the settings dialog lists, read from the host folders the drives are mapped onto.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialog/browsing_port.h"
#include "platform/sim/desktop/sim_desktop.h"

namespace velmo::sim {

class SimBrowsing : public BrowsingPort {
 public:
  // Starts on the application folder's drive (C when it names none), in the application folder;
  // every other drive starts in its root.
  // Registers itself as the desktop's browsing for as long as it exists.
  explicit SimBrowsing(SimDesktop& desktop);
  ~SimBrowsing() override;
  SimBrowsing(const SimBrowsing&) = delete;
  SimBrowsing& operator=(const SimBrowsing&) = delete;

  std::vector<char> Drives() override;
  char CurrentDrive() override { return current_drive_; }
  void ChangeDrive(char letter) override;
  std::string CurrentFolder() override;
  std::string CurrentFolderOf(char letter) override;
  void ChangeFolder(const std::string& path) override;
  FolderListing FolderEntries(const std::string& folder) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  // Only the names the desktop's options give: the host folders keep no 8.3 names, as a volume
  // with their making switched off.
  std::optional<std::string> ShortPath(const std::string& path) override;

 private:
  // A folder reached by a Windows path: its drive, its names from the root as they are spelt
  // on the host, and its host path.
  struct Folder {
    char drive = 'C';
    std::vector<std::string> names;
    std::string host_path;
  };

  // The existing folder the path leads to, resolved from the current drive and folders, or
  // nullopt when its drive is not ready or some name on the way is no folder.
  std::optional<Folder> Resolve(const std::string& path);

  SimDesktop& desktop_;
  char current_drive_ = 'C';
  // The current folder of each drive, as names from the root; a drive not yet seen is in its
  // root.
  std::map<char, std::vector<std::string>> folder_names_;
};

}  // namespace velmo::sim
