// mmap of the whole file at once; the descriptor is closed straight away, the mapping stays.
#include "platform/sim/files/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/failure.h"

namespace velmo::sim {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int value) : value_(value) {}
  ~Descriptor() {
    if (value_ >= 0) close(value_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return value_; }

 private:
  int value_;
};

[[noreturn]] void FailWithErrno(const std::string& what, const std::string& host_path) {
  throw Failure(what + " " + host_path + ": " + std::strerror(errno));
}

}  // namespace

MappedFile::MappedFile(const std::string& host_path) {
  const Descriptor file(open(host_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) FailWithErrno("cannot open picture", host_path);
  struct stat status{};
  if (fstat(file.Get(), &status) != 0) FailWithErrno("cannot read picture", host_path);
  if (!S_ISREG(status.st_mode)) throw Failure("cannot read picture " + host_path + ": not a file");
  size_ = static_cast<std::size_t>(status.st_size);
  if (size_ == 0) return;
  void* address = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.Get(), 0);
  if (address == MAP_FAILED) FailWithErrno("cannot map picture", host_path);
  address_ = address;
}

MappedFile::~MappedFile() {
  if (address_ != nullptr) munmap(address_, size_);
}

}  // namespace velmo::sim
