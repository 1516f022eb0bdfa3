// Resolution of Windows paths onto the host folders of the simulated drives.
#include "platform/sim/files/drive_map.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace velmo::sim {
namespace {

char UpperLetter(char letter) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The entry of the host folder whose name equals the component without regard to case; the
// component itself when there is none (a file about to be created).
std::string MatchComponent(const std::filesystem::path& folder, const std::string& component) {
  std::error_code error;
  if (std::filesystem::exists(folder / component, error)) return component;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (SameNameIgnoringCase(name, component)) return name;
  }
  return component;
}

}  // namespace

void DriveMap::Map(char letter, const std::string& host_folder) {
  folders_[UpperLetter(letter)] = host_folder;
}

bool DriveMap::HasDrive(char letter) const { return folders_.count(UpperLetter(letter)) != 0; }

bool DriveMap::IsReady(char letter) const {
  const auto found = folders_.find(UpperLetter(letter));
  return found != folders_.end() && !found->second.empty();
}

std::optional<std::string> DriveMap::HostPath(const std::string& windows_path) const {
  if (windows_path.size() < 3 || windows_path[1] != ':' ||
      (windows_path[2] != '\\' && windows_path[2] != '/'))
    return std::nullopt;
  if (!IsReady(windows_path[0])) return std::nullopt;

  std::vector<std::string> components;
  std::string current;
  for (std::size_t i = 3; i <= windows_path.size(); ++i) {
    const bool end = i == windows_path.size();
    if (end || windows_path[i] == '\\' || windows_path[i] == '/') {
      if (current == "..") {
        if (!components.empty()) components.pop_back();
      } else if (!current.empty() && current != ".") {
        components.push_back(current);
      }
      current.clear();
    } else {
      current += windows_path[i];
    }
  }

  std::filesystem::path host(folders_.at(UpperLetter(windows_path[0])));
  for (const std::string& component : components) host /= MatchComponent(host, component);
  return host.string();
}

}  // namespace velmo::sim
