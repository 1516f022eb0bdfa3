// The settings file access of the simulated desktop: Windows paths mapped onto host files.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "settings/settings_file_access.h"

namespace velmo::sim {

// The host path of a Windows path, or nullopt when its drive is missing or not ready.
using HostPathOf = std::function<std::optional<std::string>(const std::string& windows_path)>;

class HostFileAccess : public SettingsFileAccess {
 public:
  explicit HostFileAccess(HostPathOf host_path_of);

  std::optional<FileContent> Read(const std::string& path) override;
  std::optional<FileStamp> Stamp(const std::string& path) override;
  // Refuses a target without write permission even where the process could rename over it.
  bool ReplaceAtomically(const std::string& path, const std::string& bytes) override;

 private:
  HostPathOf host_path_of_;
  unsigned long long temporaries_made_ = 0;
};

}  // namespace velmo::sim
