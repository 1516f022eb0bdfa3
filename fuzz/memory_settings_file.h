// A settings file held in memory, so that the store can be fuzzed without touching the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "settings/settings_file_access.h"

namespace velmo::fuzz {

// One file whatever the path; every replacement gives it a new stamp.
class MemorySettingsFile : public SettingsFileAccess {
 public:
  explicit MemorySettingsFile(std::string bytes) : bytes_(std::move(bytes)) {}

  std::optional<FileContent> Read(const std::string&) override {
    return FileContent{bytes_, CurrentStamp()};
  }
  std::optional<FileStamp> Stamp(const std::string&) override { return CurrentStamp(); }
  bool ReplaceAtomically(const std::string&, const std::string& bytes) override {
    if (refuse_replacement) return false;
    bytes_ = bytes;
    ++version_;
    return true;
  }

  const std::string& Bytes() const { return bytes_; }

  // Makes every replacement fail, as a full disk would.
  bool refuse_replacement = false;

 private:
  FileStamp CurrentStamp() const {
    return FileStamp{version_, static_cast<std::int64_t>(bytes_.size()), 1};
  }

  std::string bytes_;
  std::int64_t version_ = 0;
};

}  // namespace velmo::fuzz
