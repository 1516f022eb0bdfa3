// Whole-file reads of the settings file, stamps from the file system, and replacement by a
// temporary file moved over the old one.
#pragma once

#include "settings/settings_file_access.h"

namespace velmo::win32 {

class Win32FileAccess : public SettingsFileAccess {
 public:
  std::optional<FileContent> Read(const std::string& path) override;
  std::optional<FileStamp> Stamp(const std::string& path) override;
  // A read-only target, or a folder that does not exist, is refused (false). A target that
  // another program holds open is tried again a few times about 50 ms apart before that.
  bool ReplaceAtomically(const std::string& path, const std::string& bytes) override;

 private:
  unsigned temporaries_made_ = 0;
};

}  // namespace velmo::win32
