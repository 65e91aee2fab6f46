#pragma once

#include <cstdio>
#include <string>

namespace lexiprobe::cli {

// Output that appears under its name whole or not at all: written to a
// temporary file in the target's folder, renamed into place by Commit, and
// removed if the object goes away uncommitted.
class ReplacingFile {
 public:
  // Throws InputError when the temporary file cannot be created.
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  std::FILE* stream() { return file_; }
  const std::string& temporaryPath() const { return temporary_; }
  // Closes and renames; throws InputError on failure (the target is untouched).
  void Commit();

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace lexiprobe::cli
