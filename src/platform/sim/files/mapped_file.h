// A host file mapped read-only into memory, so that a decoder reading a few rows of a large
// picture touches only those pages of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo::sim {

class MappedFile {
 public:
  // A Failure when the file cannot be opened or mapped; an empty file maps to no bytes.
  explicit MappedFile(const std::string& host_path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view Bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace velmo::sim
