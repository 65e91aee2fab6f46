#pragma once

#include <fstream>
#include <string>

namespace lexiprobe::text {

// What a file to be read may be.
enum class InputKind {
  // Dictionaries and the personal list: read more than once or rewritten,
  // so a FIFO or device, which would also block opening, is refused.
  kRegularFile,
  // Texts and word lists are read once, front to back: a FIFO is fine
  // (`lexiprobe -l <(cmd)`).
  kStream,
};

// Opens `path` (UTF-8) for reading in binary. Throws InputError naming the
// file and the cause: missing, a directory, not a regular file, unreadable.
void OpenInputFile(const std::string& path, std::ifstream& in, InputKind kind);

}  // namespace lexiprobe::text
