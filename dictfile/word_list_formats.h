#pragma once

#include <istream>
#include <memory>
#include <string>

#include "dictfile/word_list_source.h"
#include "text/text_encoding.h"

namespace lexiprobe::cli {

// The source for a word list: the first format in word_list_formats.cpp that
// claims `path` ("stdin" for standard input), reading from `in`, which must
// outlive it. Messages name the list `path`.
std::unique_ptr<WordListSource> OpenWordList(std::istream& in, const std::string& path, Encoding encoding);

}  // namespace lexiprobe::cli
