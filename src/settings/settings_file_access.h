// What the settings store needs of the file system: whole-file reads with a stamp that tells
// whether the file has changed, and atomic replacement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmo {

// Changes whenever the file's content may have changed.
struct FileStamp {
  std::int64_t modified_ns = 0;
  std::int64_t size = 0;
  std::uint64_t identity = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileContent {
  std::string bytes;
  FileStamp stamp;
};

class SettingsFileAccess {
 public:
  virtual ~SettingsFileAccess() = default;
  // The file's bytes, or nullopt when it does not exist or cannot be read. Paths are Windows
  // paths ("C:\velmo\zzz\Velmo5.ini").
  virtual std::optional<FileContent> Read(const std::string& path) = 0;
  // The stamp alone, or nullopt when the file does not exist.
  virtual std::optional<FileStamp> Stamp(const std::string& path) = 0;
  // Writes the bytes to a temporary file in the same folder and renames it over the file, so the
  // old file stays whole when anything fails. False when the file was not replaced. Never
  // creates the folder.
  virtual bool ReplaceAtomically(const std::string& path, const std::string& bytes) = 0;
};

}  // namespace velmo
