#pragma once

#include <cstddef>
#include <string>

#include "plugin/host/result.h"

namespace lexiprobe::minihost {

// A whole file mapped read-only into memory. An empty file maps to no memory
// at all: a zero-length mapping is refused by both platforms.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  MappedFile& operator=(MappedFile&& other) noexcept {
    if (this != &other) {
      unmap();
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() { unmap(); }

  // 0 and the mapping in `out`, or kHostErrFileNotFound / kHostErrFileAccess.
  static Result Map(const std::string& path, MappedFile* out);
  // True when `path` names a regular file this process may read.
  static bool IsReadableRegularFile(const std::string& path);

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void unmap() noexcept;

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace lexiprobe::minihost
