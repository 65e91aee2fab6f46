#pragma once

#include <string>

namespace lexiprobe::dictfile {

// Held while a file is read and replaced by another (ReplacingFile), so that
// processes replacing the same file take turns: each reads what the one
// before it wrote, and none puts back an older state over a newer one. On
// POSIX it locks the folder the file (its symbolic links followed) lies in,
// for the moments a replacement takes; on Windows it is a mutex named by the
// file's path. Blocks until it is had.
class ReplacementLock {
 public:
  explicit ReplacementLock(const std::string& path);
  ~ReplacementLock();
  ReplacementLock(const ReplacementLock&) = delete;
  ReplacementLock& operator=(const ReplacementLock&) = delete;

 private:
#ifdef _WIN32
  void* mutex_ = nullptr;
#else
  int folder_ = -1;
#endif
};

}  // namespace lexiprobe::dictfile
