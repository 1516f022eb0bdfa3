// The bytes a picture decoder reads: a file's, read a part at a time as the decoder asks for
// them, or bytes already in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/files/picture_file.h"

namespace velmo::sim {

class PictureBytes {
 public:
  // Bytes in memory; they must outlive the decoding.
  PictureBytes(std::string_view memory) : memory_(memory), size_(memory.size()) {}
  PictureBytes(const std::string& memory) : PictureBytes(std::string_view(memory)) {}
  explicit PictureBytes(PictureFile& file) : file_(&file), size_(file.Size()) {}

  std::uint64_t size() const { return size_; }
  // Copies the bytes at the offset, up to the count or the end; fewer only when the file
  // changed or could not be read (Failed()). Never throws: the decoders' C libraries call it.
  std::size_t CopyAt(std::uint64_t offset, std::size_t count, void* into) const noexcept;
  // Exactly count bytes at the offset, which the caller has checked lie within size(); a Failure
  // when the file gives fewer.
  void ReadExactly(std::uint64_t offset, std::size_t count, std::uint8_t* into) const;
  // The bytes from the start, up to count of them.
  std::string Prefix(std::size_t count) const;
  // Whether some read gave fewer bytes than the file had at its open.
  bool Failed() const { return file_ != nullptr && file_->Failed(); }
  // The Failure of such a read.
  [[noreturn]] void FailRead() const;

  // A file's bytes go through a buffer of this size; those in memory are handed out whole.
  static constexpr std::size_t kChunkBytes = 64 * 1024;

 private:
  friend class ChunkReader;
  std::string_view memory_;
  PictureFile* file_ = nullptr;
  std::uint64_t size_ = 0;
};

// The bytes from an offset on, a chunk at a time, for the decoders that read straight through.
class ChunkReader {
 public:
  explicit ChunkReader(const PictureBytes& bytes, std::uint64_t from = 0);
  // The next bytes, valid until the next call: none at the end, and none once a read failed.
  std::string_view Next() noexcept;

 private:
  const PictureBytes& bytes_;
  std::uint64_t next_;
  std::vector<char> buffer_;
};

}  // namespace velmo::sim
