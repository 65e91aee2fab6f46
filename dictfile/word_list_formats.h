#pragma once

#include <istream>
#include <memory>
#include <string>

#include "dictfile/word_list_source.h"
#include "text/text_encoding.h"

namespace lexiprobe::dictfile {

// How the lists of one build are read.
struct ListOptions {
  text::Encoding encoding = text::Encoding::kUtf8;  // of plain lists; a .dic's is its .aff's SET
  std::string affixFile;                // --aff: the .aff for every list, instead of the one beside a .dic
  bool stemsOnly = false;               // --stems-only: a .dic gives its stems, its flags ignored
};

// The source for a word list: the first format in word_list_formats.cpp that
// claims `path` ("stdin" for standard input), reading from `in`, which must
// outlive it. Messages name the list `path`.
std::unique_ptr<WordListSource> OpenWordList(std::istream& in, const std::string& path, const ListOptions& options);
inline std::unique_ptr<WordListSource> OpenWordList(std::istream& in, const std::string& path,
                                                    text::Encoding encoding) {
  ListOptions options;
  options.encoding = encoding;
  return OpenWordList(in, path, options);
}

}  // namespace lexiprobe::dictfile
