#include "dictfile/word_list_formats.h"

namespace lexiprobe::cli {

// Each format's source, in its own *_list_source.cpp.
std::unique_ptr<WordListSource> OpenPlainList(std::istream& in, const std::string& name, Encoding encoding);

namespace {

struct WordListFormat {
  const char* name;
  // Whether a file is in this format, by its path; nullptr takes any file.
  bool (*claims)(const std::string& path);
  std::unique_ptr<WordListSource> (*open)(std::istream& in, const std::string& name, Encoding encoding);
};

// The most particular format first; the last one takes any file.
const WordListFormat kFormats[] = {
    {"word list, one word per line (hunspell .dic stems too)", nullptr, OpenPlainList},
};

}  // namespace

std::unique_ptr<WordListSource> OpenWordList(std::istream& in, const std::string& path, Encoding encoding) {
  for (const WordListFormat& format : kFormats) {
    if (format.claims == nullptr || format.claims(path)) return format.open(in, path, encoding);
  }
  return nullptr;  // unreachable: the last format takes any file
}

}  // namespace lexiprobe::cli
