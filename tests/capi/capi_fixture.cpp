/*
 * Builds small dictionaries with the lexiprobe program itself and wraps the C calls so that cases
 * compare plain values. The constructor points $LEXIPROBE_DICT_PATH at the fixture's folder, Build
 * fills that folder, and Open can then find dictionaries there by bare name. Verdict and
 * Suggestions fold a call's status and answer into one result. The variable belongs to the whole
 * process, so fixtures that overlap must end in the reverse order of their creation.
 */
#include "tests/capi/capi_fixture.h"

#include <cstdlib>
#include <stdexcept>

namespace lexiprobe::testing {

const std::vector<std::string> kSmallWords = {"apple", "banana",  "café", "Zürich", "necessary",
                                              "don't", "receive", "NASA", "orange", "zebra"};

CapiFixture::CapiFixture() {
  if (const char* path = std::getenv("LEXIPROBE_DICT_PATH")) {
    hadPath_ = true;
    savedPath_ = path;
  }
  ::setenv("LEXIPROBE_DICT_PATH", folder_.path().c_str(), 1);
}

CapiFixture::~CapiFixture() {
  if (hadPath_) {
    ::setenv("LEXIPROBE_DICT_PATH", savedPath_.c_str(), 1);
  } else {
    ::unsetenv("LEXIPROBE_DICT_PATH");
  }
}

std::string CapiFixture::Build(const std::string& name, const std::vector<std::string>& words) {
  std::string list;
  for (const std::string& word : words) list += word + "\n";
  const std::string listPath = folder_ / (name + ".txt");
  WriteFile(listPath, list);
  const std::string dictionary = folder_ / (name + ".lpd");
  const std::string command =
      std::string("'") + LEXIPROBE_PROGRAM + "' build -o '" + dictionary + "' '" + listPath + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot build " + dictionary);
  return dictionary;
}

int Open(Checker& checker, const std::vector<std::string>& names, const char* personalList) {
  std::vector<const char*> pointers;
  // The pointers borrow from `names`, which outlives the call.
  for (const std::string& name : names) pointers.push_back(name.c_str());
  return lexiprobe_open(pointers.data(), pointers.size(), personalList, &checker.handle);
}

int Verdict(lexiprobe_checker* checker, const std::string& word) {
  int correct = -1;
  const int status = lexiprobe_check(checker, word.data(), word.size(), &correct);
  return status == LEXIPROBE_OK ? correct : -status;
}

std::vector<std::string> Suggestions(lexiprobe_checker* checker, const std::string& word) {
  char** list = nullptr;
  size_t count = 0;
  std::vector<std::string> words;
  // A marker word keeps a failure from passing for an empty list.
  if (lexiprobe_suggest(checker, word.data(), word.size(), &list, &count) != LEXIPROBE_OK) return {"(failed)"};
  for (size_t i = 0; i < count; ++i) words.emplace_back(list[i]);
  // The list must hold a null after its last word, at index count, even when count is 0.
  if (list[count] != nullptr) words.emplace_back("(not NULL-ended)");
  lexiprobe_free_list(list);
  return words;
}

}  // namespace lexiprobe::testing
