// Drive letters of the simulated desktop, each mapped onto a host folder, so that the core's
// Windows paths ("C:\velmo\zzz\a.jpg") work unchanged.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace velmo::sim {

class DriveMap {
 public:
  // Maps the letter onto the host folder; an empty folder makes a drive that is listed but
  // not ready.
  void Map(char letter, const std::string& host_folder);
  bool HasDrive(char letter) const;
  bool IsReady(char letter) const;
  // The host path of an absolute Windows path ("C:\a\b.txt" or "C:/a/b.txt"), or nullopt when
  // its drive is missing or not ready, or the path is not absolute. Names are matched without
  // regard to letter case, as Windows does; "." and ".." are resolved.
  std::optional<std::string> HostPath(const std::string& windows_path) const;

 private:
  std::map<char, std::string> folders_;
};

}  // namespace velmo::sim
