#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "dictfile/removed_on_signal.h"

namespace lexiprobe::dictfile {

// Output that appears under its name whole or not at all: written to a
// temporary file beside the target, renamed into place by Commit, and
// removed if the object goes away uncommitted or the program is interrupted.
// - A symbolic link at the target stays: the file it leads to is replaced.
// - An existing target must be a regular file (never a device or FIFO); its
//   permission bits carry over. A new file gets `newFile`'s.
// - Temporaries that killed runs left beside the target (each is named by
//   its process) are cleared first.
class ReplacingFile {
 public:
  enum class NewFile { kShared, kOwnerOnly };  // 0666 less the umask, or 0600

  // Throws InputError naming `target` when it may not be replaced or the
  // temporary file cannot be made.
  explicit ReplacingFile(std::string target, NewFile newFile = NewFile::kShared);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  std::FILE* stream() { return file_; }
  // Where the contents are until Commit.
  const std::string& temporaryPath() const { return temporary_; }
  // "TARGET: write failed: <the system's reason>" for the error `code`.
  std::string WriteFailure(int code) const;
  // Flushes and closes the temporary file, so that it may be read; throws
  // InputError when the writing failed. Commit does it when it is not done.
  void Close();
  // Closes and renames; throws InputError on failure (the target is untouched).
  void Commit();

  // The file a write to `path` replaces: `path` with symbolic links followed.
  static std::string FinalTarget(const std::string& path);
  // Throws the InputError the constructor would for a target that may not
  // be replaced (a directory, a device, a FIFO), before anything is made.
  static void CheckReplaceable(const std::string& path);

 private:
  std::string shown_;   // as the caller named it
  std::string target_;  // with links followed
  std::string temporary_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<RemovedOnSignal> removedOnSignal_;
  bool closed_ = false;
  bool committed_ = false;
};

}  // namespace lexiprobe::dictfile
