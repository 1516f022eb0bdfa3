// Whole-file reads, stamps from stat, and replacement by a temporary file renamed over the old.
#include "platform/sim/files/host_file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace velmo::sim {
namespace {

// An open file descriptor, closed with its owner.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    // Only reached on paths that have already failed, or after Close; a close error adds
    // nothing to a result that is already false.
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  int Get() const { return descriptor_; }
  // False when closing reports an error, which may be a write that failed late.
  bool Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

 private:
  int descriptor_;
};

// A file of ours that is removed unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    // The replace has failed already; a temporary that cannot be removed either is left behind
    // under its own name and never read.
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

FileStamp StampOf(const struct stat& status) {
  return {static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
          static_cast<std::int64_t>(status.st_size), static_cast<std::uint64_t>(status.st_ino)};
}

// A file without any write bit is read-only, as Windows' read-only attribute is; access() alone
// would let root through.
bool MayWrite(const std::string& host_path, const struct stat& status) {
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         ::access(host_path.c_str(), W_OK) == 0;
}

bool WriteAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(result);
  }
  return true;
}

bool ReadAll(int descriptor, std::string& bytes) {
  std::array<char, 65536> buffer;
  while (true) {
    const ssize_t result = ::read(descriptor, buffer.data(), buffer.size());
    if (result < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (result == 0) return true;
    bytes.append(buffer.data(), static_cast<std::size_t>(result));
  }
}

}  // namespace

HostFileAccess::HostFileAccess(HostPathOf host_path_of) : host_path_of_(std::move(host_path_of)) {}

std::optional<FileContent> HostFileAccess::Read(const std::string& path) {
  const std::optional<std::string> host_path = host_path_of_(path);
  if (!host_path) return std::nullopt;
  const FileDescriptor file(::open(host_path->c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) return std::nullopt;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  FileContent content;
  content.stamp = StampOf(status);
  if (!ReadAll(file.Get(), content.bytes)) return std::nullopt;
  return content;
}

std::optional<FileStamp> HostFileAccess::Stamp(const std::string& path) {
  const std::optional<std::string> host_path = host_path_of_(path);
  if (!host_path) return std::nullopt;
  struct stat status {};
  if (::stat(host_path->c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return StampOf(status);
}

bool HostFileAccess::ReplaceAtomically(const std::string& path, const std::string& bytes) {
  const std::optional<std::string> host_path = host_path_of_(path);
  if (!host_path) return false;

  struct stat target {};
  const bool target_exists = ::stat(host_path->c_str(), &target) == 0;
  if (!target_exists && errno != ENOENT) return false;
  if (target_exists && (!S_ISREG(target.st_mode) || !MayWrite(*host_path, target))) return false;

  // Same folder, so the rename never crosses a file system; O_EXCL never reuses a name that is
  // already taken, by a stale temporary or anyone else.
  const std::filesystem::path host(*host_path);
  const std::string name_start = (host.parent_path() / ("." + host.filename().string() + "." +
                                                        std::to_string(::getpid()) + "."))
                                     .string();
  constexpr int kNameAttempts = 100;
  int descriptor = -1;
  std::string temporary_path;
  for (int attempt = 0; attempt < kNameAttempts && descriptor < 0; ++attempt) {
    temporary_path = name_start + std::to_string(++temporaries_made_) + ".tmp";
    descriptor = ::open(temporary_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) return false;
  }
  if (descriptor < 0) return false;
  FileDescriptor file(descriptor);
  TemporaryFile temporary(temporary_path);

  if (target_exists && ::fchmod(file.Get(), target.st_mode & 07777) != 0) return false;
  if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close()) return false;
  if (::rename(temporary.Path().c_str(), host_path->c_str()) != 0) return false;
  temporary.Keep();
  return true;
}

}  // namespace velmo::sim
