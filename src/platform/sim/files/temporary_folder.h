// A fresh folder on the host, removed with everything in it when the owner goes away: a
// simulated drive for velmo-sim, the tests and the benchmarks.
#pragma once

#include <filesystem>
#include <string>

namespace velmo::sim {

class TemporaryFolder {
 public:
  // A new folder named after the prefix in the host's temporary folder; throws when none can be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velmo::sim
