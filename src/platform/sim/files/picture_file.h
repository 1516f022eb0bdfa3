// A host picture file read with pread, a part at a time, so that a decoder reading a few rows of
// a large picture reads only those, and a file that another program shortens meanwhile gives
// fewer bytes instead of the end of the program, as touching a mapping past the file's new end
// would (SIGBUS).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace velmo::sim {

class PictureFile {
 public:
  // A Failure when the file cannot be opened or is no file.
  explicit PictureFile(const std::string& host_path);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  // The size the file had when it was opened.
  std::uint64_t Size() const { return size_; }
  // Copies the bytes at the offset, up to the count or the end of Size(); fewer only when the
  // file changed or could not be read, which Failed() then tells. Never throws: the decoders'
  // C libraries call it.
  std::size_t ReadAt(std::uint64_t offset, std::size_t count, void* into) noexcept;
  bool Failed() const { return !failure_.empty(); }
  // Why a read gave fewer bytes.
  const std::string& FailureReason() const { return failure_; }
  // A Failure when a read failed, or when the file's size or last write is no longer what it
  // was at the open: another program wrote it while it was read.
  void CheckUnchanged() const;

 private:
  std::string host_path_;
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  timespec modified_{};
  std::string failure_;
};

}  // namespace velmo::sim
