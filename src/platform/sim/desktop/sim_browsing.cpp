// Current drive and folders kept as Windows keeps them, and folder listings of the host.
#include "platform/sim/desktop/sim_browsing.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/failure.h"

namespace velmo::sim {
namespace {

namespace fs = std::filesystem;

char UpperLetter(char letter) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool StartsWithDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Applies the path's names to the folder names, "." staying and ".." going up; ".." at the
// root stays there, as on Windows.
void Walk(std::string_view path, std::vector<std::string>& names) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.emplace_back(name);
    }
    start = end + 1;
  }
}

std::string WindowsPath(char drive, const std::vector<std::string>& names) {
  std::string path{drive, ':', '\\'};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) path += '\\';
    path += names[i];
  }
  return path;
}

// The last count names of the host path: the folder's names as they are spelt on the host,
// since the drive map matched each one without regard to case.
std::vector<std::string> LastNames(const fs::path& host_path, std::size_t count) {
  std::vector<std::string> all;
  for (const fs::path& part : host_path) all.push_back(part.string());
  return std::vector<std::string>(all.end() - static_cast<std::ptrdiff_t>(count), all.end());
}

}  // namespace

SimBrowsing::SimBrowsing(SimDesktop& desktop) : desktop_(desktop) {
  const std::string& application_folder = desktop.Options().application_folder;
  if (StartsWithDrive(application_folder)) {
    current_drive_ = UpperLetter(application_folder[0]);
    Walk(std::string_view(application_folder).substr(2), folder_names_[current_drive_]);
  }
  desktop.browsing = this;
}

SimBrowsing::~SimBrowsing() {
  if (desktop_.browsing == this) desktop_.browsing = nullptr;
}

std::vector<char> SimBrowsing::Drives() {
  std::vector<char> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (desktop_.Drives().HasDrive(letter)) drives.push_back(letter);
  }
  return drives;
}

void SimBrowsing::ChangeDrive(char letter) {
  const char drive = UpperLetter(letter);
  if (!desktop_.Drives().HasDrive(drive)) throw Failure(std::string("no drive ") + drive + ":");
  if (!desktop_.Drives().IsReady(drive)) throw Failure(std::string("drive ") + drive + ": is not ready");
  current_drive_ = drive;
}

std::string SimBrowsing::CurrentFolder() { return WindowsPath(current_drive_, folder_names_[current_drive_]); }

std::string SimBrowsing::CurrentFolderOf(char letter) {
  const char drive = UpperLetter(letter);
  if (!desktop_.Drives().IsReady(drive)) throw Failure(std::string("drive ") + drive + ": is not ready");
  return WindowsPath(drive, folder_names_[drive]);
}

void SimBrowsing::ChangeFolder(const std::string& path) {
  const std::optional<Folder> folder = Resolve(path);
  if (!folder) throw Failure("cannot enter the folder " + path);
  folder_names_[folder->drive] = folder->names;
}

FolderListing SimBrowsing::FolderEntries(const std::string& folder_path) {
  FolderListing listing;
  const std::optional<Folder> folder = Resolve(folder_path);
  if (!folder) {
    listing.complete = false;
    return listing;
  }
  if (!folder->names.empty()) {
    listing.entries.push_back(FolderEntry{".", true});
    listing.entries.push_back(FolderEntry{"..", true});
  }
  std::error_code error;
  fs::directory_iterator entry(folder->host_path, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code status_error;
    const bool is_folder = entry->is_directory(status_error);
    // A link whose target is gone is still an entry of the folder, one that is no folder.
    std::error_code link_error;
    if (status_error && !(entry->is_symlink(link_error) && !link_error)) {
      error = status_error;
      break;
    }
    listing.entries.push_back(FolderEntry{entry->path().filename().string(), is_folder});
  }
  listing.complete = !error;
  return listing;
}

std::vector<std::string> SimBrowsing::FileNames(const std::string& folder_path) {
  const std::optional<Folder> folder = Resolve(folder_path);
  if (!folder) throw Failure("cannot read the folder " + folder_path);
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entry(folder->host_path, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code status_error;
    // An entry whose target cannot be read (a link to nothing) is no file to list.
    if (entry->is_regular_file(status_error)) names.push_back(entry->path().filename().string());
  }
  if (error) throw Failure("cannot read the folder " + folder_path + ": " + error.message());
  return names;
}

std::optional<std::string> SimBrowsing::ShortPath(const std::string& path) {
  // As on Windows, a path that leads nowhere has no short form; in one that leads somewhere each
  // name the options give a short name is replaced by it.
  const std::optional<std::string> host_path = desktop_.Drives().HostPath(path);
  std::error_code error;
  if (!host_path || !fs::exists(*host_path, error)) return std::nullopt;
  const std::map<std::string, std::string>& short_names = desktop_.Options().short_names;
  std::string short_path;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string name = path.substr(start, end - start);
    const auto found = short_names.find(name);
    short_path += found == short_names.end() ? name : found->second;
    if (end < path.size()) short_path += path[end];
    start = end + 1;
  }
  if (short_path == path) return std::nullopt;
  return short_path;
}

std::optional<SimBrowsing::Folder> SimBrowsing::Resolve(const std::string& path) {
  if (path.empty()) return std::nullopt;
  Folder folder;
  folder.drive = current_drive_;
  std::string_view rest = path;
  if (StartsWithDrive(rest)) {
    folder.drive = UpperLetter(rest[0]);
    rest.remove_prefix(2);
  }
  if (!desktop_.Drives().IsReady(folder.drive)) return std::nullopt;
  if (rest.empty() || !IsSeparator(rest.front())) folder.names = folder_names_[folder.drive];
  Walk(rest, folder.names);

  const std::optional<std::string> host_path = desktop_.Drives().HostPath(WindowsPath(folder.drive, folder.names));
  std::error_code error;
  if (!host_path || !fs::is_directory(*host_path, error)) return std::nullopt;
  folder.names = LastNames(*host_path, folder.names.size());
  folder.host_path = *host_path;
  return folder;
}

}  // namespace velmo::sim
