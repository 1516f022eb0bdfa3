// The process's current drive and folder, as Windows keeps them (a current folder per drive),
// and what the dialog lists: drives, folder entries with their attributes, and files.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmo {

struct FolderEntry {
  std::string name;
  bool folder = false;
};

// The entries read from a folder; complete is false when reading stopped at a failure (a folder
// that cannot be read, an entry whose attributes cannot be read).
struct FolderListing {
  std::vector<FolderEntry> entries;
  bool complete = true;
};

class BrowsingPort {
 public:
  virtual ~BrowsingPort() = default;
  // The drives, as letters in the order the system lists them.
  virtual std::vector<char> Drives() = 0;
  // The current drive's letter, upper case.
  virtual char CurrentDrive() = 0;
  // Makes the drive current; a drive that is missing or not ready is a Failure.
  virtual void ChangeDrive(char letter) = 0;
  // The full path of the current folder of the current drive, as "C:\velmo\zzz" or "C:\".
  virtual std::string CurrentFolder() = 0;
  // The full path of a drive's current folder; a Failure when the drive is not ready.
  virtual std::string CurrentFolderOf(char letter) = 0;
  // Changes the current folder by the Windows rules: a path with a drive letter changes that
  // drive's current folder (not the current drive); "\x" starts at the current drive's root; a
  // relative path, ".." included, starts at the current folder. A folder that does not exist or
  // cannot be entered is a Failure.
  virtual void ChangeFolder(const std::string& path) = 0;
  // The entries of the folder, "." and ".." included where it has them (not in a drive's root);
  // entries with the system attribute are left out.
  virtual FolderListing FolderEntries(const std::string& folder) = 0;
  // The names of the files (not folders) of the folder, hidden and system files included, in
  // no particular order; a folder that cannot be read is a Failure.
  virtual std::vector<std::string> FileNames(const std::string& folder) = 0;
  // The 8.3 short form of a full path to a file or folder: each name on the way that the volume
  // keeps a short name for replaced by it, the others as they are. nullopt when the path leads
  // nowhere or its short form is the path itself.
  virtual std::optional<std::string> ShortPath(const std::string& path) = 0;
};

}  // namespace velmo
