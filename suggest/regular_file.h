#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexiprobe::suggest {

// A regular file read through its own handle, never mapped: a file cut short
// or written over while it is read gives a short read, never a signal, and a
// FIFO, device or directory in its place is refused at once, without
// waiting for a writer.
class RegularFile {
 public:
  RegularFile() = default;
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // False when the file is missing, unreadable or not a regular file.
  bool Open(const std::string& path);
  // The size when opened.
  std::uint64_t size() const { return size_; }
  // Up to `count` bytes from where the last read ended; 0 at the end or on
  // an error.
  std::size_t Read(void* to, std::size_t count);

  // The whole file, when it is a regular file of at most `limit` bytes that
  // reads back at the size it had when opened.
  static bool ReadAll(const std::string& path, std::uint64_t limit, std::string& out);

 private:
  std::uint64_t size_ = 0;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int descriptor_ = -1;
#endif
};

}  // namespace lexiprobe::suggest
