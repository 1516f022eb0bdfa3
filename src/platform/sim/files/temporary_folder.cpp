// Temporary host folders made with mkdtemp, so two runs at once never share one.
#include "platform/sim/files/temporary_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace velmo::sim {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // A test may have taken the write permission away to make a write fail; give it back first.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
  // What cannot be removed stays in the host's temporary folder, which harms no later run.
  std::filesystem::remove_all(path_, error);
}

}  // namespace velmo::sim
