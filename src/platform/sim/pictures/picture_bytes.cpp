// Reads of a picture's bytes, from memory or from its file.
#include "platform/sim/pictures/picture_bytes.h"

#include <algorithm>
#include <cstring>

#include "core/failure.h"

namespace velmo::sim {

std::size_t PictureBytes::CopyAt(std::uint64_t offset, std::size_t count, void* into) const noexcept {
  if (file_ != nullptr) return file_->ReadAt(offset, count, into);
  if (offset >= size_) return 0;
  const std::size_t copied = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  std::memcpy(into, memory_.data() + offset, copied);
  return copied;
}

void PictureBytes::ReadExactly(std::uint64_t offset, std::size_t count, std::uint8_t* into) const {
  if (CopyAt(offset, count, into) != count) FailRead();
}

std::string PictureBytes::Prefix(std::size_t count) const {
  std::string prefix(static_cast<std::size_t>(std::min<std::uint64_t>(count, size_)), '\0');
  if (CopyAt(0, prefix.size(), prefix.data()) != prefix.size()) FailRead();
  return prefix;
}

void PictureBytes::FailRead() const {
  if (Failed()) throw Failure(file_->FailureReason());
  throw Failure("picture read past its end");
}

ChunkReader::ChunkReader(const PictureBytes& bytes, std::uint64_t from) : bytes_(bytes), next_(from) {
  if (bytes.file_ != nullptr) buffer_.resize(PictureBytes::kChunkBytes);
}

std::string_view ChunkReader::Next() noexcept {
  if (next_ >= bytes_.size_ || bytes_.Failed()) return {};
  if (bytes_.file_ == nullptr) {
    const std::string_view rest = bytes_.memory_.substr(static_cast<std::size_t>(next_));
    next_ = bytes_.size_;
    return rest;
  }
  const std::size_t got = bytes_.CopyAt(next_, buffer_.size(), buffer_.data());
  next_ += got;
  return {buffer_.data(), got};
}

}  // namespace velmo::sim
