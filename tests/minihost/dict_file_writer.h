#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lexiprobe::minihost::testing {

// Writes a dictionary file holding `words` (lower-case ASCII, 2 to 40
// letters): the header, the index, and each non-empty bucket right after the
// index in slot order. For {"an", "and", "at"} that is the 63,116-byte file
// of the format's worked example.
void WriteDictionary(const std::filesystem::path& path, std::vector<std::string> words);

// The worked example's header with its two 16-bit fields stored
// little-endian (88 00 28 00), which the plug-in refuses as incompatible.
void WriteIncompatibleDictionary(const std::filesystem::path& path);

// A directory of its own under the system's temporary one, removed with
// everything in it when the object goes.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::filesystem::path file(const std::string& name) const { return path_ / name; }
  // Writes `bytes` to a file in the directory and returns its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace lexiprobe::minihost::testing
