// pread at explicit offsets, so the decoders' reads need no shared file position.
#include "platform/sim/files/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "core/failure.h"

namespace velmo::sim {
namespace {

constexpr const char* kChanged = "changed while it was read";

[[noreturn]] void FailWithErrno(const std::string& what, const std::string& host_path) {
  throw Failure(what + " " + host_path + ": " + std::strerror(errno));
}

}  // namespace

PictureFile::PictureFile(const std::string& host_path) : host_path_(host_path) {
  descriptor_ = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) FailWithErrno("cannot open picture", host_path);
  struct stat status{};
  if (fstat(descriptor_, &status) != 0) {
    const int error = errno;
    close(descriptor_);
    errno = error;
    FailWithErrno("cannot read picture", host_path);
  }
  if (!S_ISREG(status.st_mode)) {
    close(descriptor_);
    throw Failure("cannot read picture " + host_path + ": not a file");
  }
  size_ = static_cast<std::uint64_t>(status.st_size);
  modified_ = status.st_mtim;
}

PictureFile::~PictureFile() { close(descriptor_); }

std::size_t PictureFile::ReadAt(std::uint64_t offset, std::size_t count, void* into) noexcept {
  if (offset >= size_) return 0;
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  auto* bytes = static_cast<char*>(into);
  std::size_t got = 0;
  while (got < wanted) {
    const std::size_t step = std::min<std::size_t>(wanted - got, std::numeric_limits<ssize_t>::max());
    const ssize_t read = pread(descriptor_, bytes + got, step, static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) {
      if (failure_.empty()) failure_ = "cannot read picture " + host_path_ + ": " + std::strerror(errno);
      break;
    }
    if (read == 0) {
      // Shorter than it was at the open: another program cut it.
      if (failure_.empty()) failure_ = "picture " + host_path_ + " " + kChanged;
      break;
    }
    got += static_cast<std::size_t>(read);
  }
  return got;
}

void PictureFile::CheckUnchanged() const {
  if (Failed()) throw Failure(failure_);
  struct stat status{};
  if (fstat(descriptor_, &status) != 0) FailWithErrno("cannot read picture", host_path_);
  if (static_cast<std::uint64_t>(status.st_size) != size_ || status.st_mtim.tv_sec != modified_.tv_sec ||
      status.st_mtim.tv_nsec != modified_.tv_nsec) {
    throw Failure("picture " + host_path_ + " " + kChanged);
  }
}

}  // namespace velmo::sim
