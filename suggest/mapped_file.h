#pragma once

#include <cstddef>
#include <string>

namespace lexiprobe::suggest {

// A whole file mapped read-only: pages come in as they are read and are
// shared with the page cache, so a large index costs only what is touched.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False when the file cannot be opened or mapped (an empty file maps to
  // nothing and succeeds).
  bool Open(const std::string& path);

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
#ifdef _WIN32
  void* file_ = nullptr;
  void* mapping_ = nullptr;
#endif
};

}  // namespace lexiprobe::suggest
