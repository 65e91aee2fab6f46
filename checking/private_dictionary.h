#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "dictfile/dictionary_writer.h"
#include "dictfile/removed_on_signal.h"

namespace lexiprobe::checking {

// A dictionary file for this session alone (the personal list's): nobody
// else may read it, and it is gone as soon as the module holds it open, so
// that nothing is left behind however the program ends, SIGKILL included.
// On POSIX it is written into a folder of its own that only the user may
// enter (mkdtemp, 0700; the file 0600 in it), and Remove deletes both. On
// Windows it is written into the user's own temporary folder, and Remove
// marks it for deletion, which Windows carries out when the module closes it.
class PrivateDictionary {
 public:
  // Throws InputError when the file cannot be made.
  explicit PrivateDictionary(const dictfile::DictionaryWriter& writer);
  // The file as `write` fills it (false when that failed).
  explicit PrivateDictionary(const std::function<bool(std::FILE*)>& write);
  // Removes whatever Remove has not.
  ~PrivateDictionary();
  PrivateDictionary(const PrivateDictionary&) = delete;
  PrivateDictionary& operator=(const PrivateDictionary&) = delete;

  const std::string& path() const { return path_; }
  // Call once the module has the file open.
  void Remove();

 private:
  void Write(const std::function<bool(std::FILE*)>& write);

  std::string folder_;  // empty on Windows
  std::string path_;
  std::unique_ptr<dictfile::RemovedOnSignal> folderOnSignal_;
  std::unique_ptr<dictfile::RemovedOnSignal> fileOnSignal_;
};

}  // namespace lexiprobe::checking
