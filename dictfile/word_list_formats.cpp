#include "dictfile/word_list_formats.h"

namespace lexiprobe::dictfile {

// Each format's source, in its own *_list_source.cpp.
bool ClaimsHunspellAffixes(const std::string& path, const ListOptions& options);
std::unique_ptr<WordListSource> RefuseHunspellAffixes(std::istream& in, const std::string& name,
                                                      const ListOptions& options);
bool ClaimsHunspellDictionary(const std::string& path, const ListOptions& options);
std::unique_ptr<WordListSource> OpenHunspellDictionary(std::istream& in, const std::string& name,
                                                       const ListOptions& options);
std::unique_ptr<WordListSource> OpenPlainList(std::istream& in, const std::string& name, const ListOptions& options);

namespace {

struct WordListFormat {
  const char* name;
  // Whether a file is in this format, by its path; nullptr takes any file.
  bool (*claims)(const std::string& path, const ListOptions& options);
  std::unique_ptr<WordListSource> (*open)(std::istream& in, const std::string& name, const ListOptions& options);
};

// The most particular format first; the last one takes any file.
const WordListFormat kFormats[] = {
    {"hunspell affix file (refused: its .dic is the list)", ClaimsHunspellAffixes, RefuseHunspellAffixes},
    {"hunspell dictionary, expanded through its .aff", ClaimsHunspellDictionary, OpenHunspellDictionary},
    {"word list, one word per line", nullptr, OpenPlainList},
};

}  // namespace

std::unique_ptr<WordListSource> OpenWordList(std::istream& in, const std::string& path, const ListOptions& options) {
  for (const WordListFormat& format : kFormats) {
    if (format.claims == nullptr || format.claims(path, options)) return format.open(in, path, options);
  }
  return nullptr;  // unreachable: the last format takes any file
}

}  // namespace lexiprobe::dictfile
