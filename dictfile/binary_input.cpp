/*
 * Recognises a dictionary or compressed file by its opening bytes, and other binary data by a NUL.
 */
#include "dictfile/binary_input.h"

#include "dictfile/dictionary_writer.h"

namespace lexiprobe::dictfile {

const char* BinaryKind(std::string_view firstLine) {
  if (firstLine.substr(0, sizeof DictionaryWriter::kTag - 1) == DictionaryWriter::kTag) {
    return "a lexiprobe dictionary, not a word list (lexiprobe dump lists its words)";
  }
  if (firstLine.substr(0, 2) == "\x1F\x8B") return "gzip-compressed: decompress it first (zcat)";
  if (firstLine.substr(0, 3) == "BZh") return "bzip2-compressed: decompress it first (bzcat)";
  // The explicit 6 keeps the signature's closing NUL, and the split literal stops \xFD from taking
  // in the 7. This must precede the NUL test, which would match too.
  if (firstLine.substr(0, 6) == std::string_view("\xFD" "7zXZ\0", 6)) return "xz-compressed: decompress it first (xzcat)";
  if (firstLine.find('\0') != std::string_view::npos) return "a binary file (it holds NUL bytes), not a word list";
  return nullptr;
}

}  // namespace lexiprobe::dictfile
