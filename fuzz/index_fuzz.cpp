// Any bytes as a suggestion index, opened with only its layout checked (a
// mutated image would never pass its digest), then searched for words spelled
// from the image's own graph and for a few fixed misspellings. Opening and
// searching never crash, hang or read outside the image, and every
// suggestion is a word of at most 40 letters.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "suggest/suggester.h"
#include "suggest/suggestion_index.h"

using lexiprobe::fuzzing::Require;
namespace suggest = lexiprobe::suggest;

namespace {

class AnyWord : public suggest::WordVerifier {
 public:
  bool Holds(std::string_view) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto index = suggest::SuggestionIndex::FromImage(std::string(reinterpret_cast<const char*>(data), size), false);
  if (!index) return 0;
  std::vector<std::u32string> queries = {U"teh", U"helo", U"wrld", U"fisics", U"Stra\u00dfe", std::u32string(40, U's')};
  for (std::uint32_t number : {0u, 1u, index->wordCount() / 2, index->wordCount() - 1, index->wordCount()}) {
    const std::string word = index->Word(number);
    if (word.size() > 255) Require("a word longer than any the format holds");
    (void)index->FrequencyClass(number);
    (void)index->Capitals(number, word);
    if (!word.empty()) {
      const auto found = index->NumberOf(word);
      if (found && *found >= index->wordCount()) Require("a number beyond the word count");
      std::u32string query(word.begin(), word.end());
      for (char32_t& c : query) c &= 0xFF;
      if (query.size() > 1) query[query.size() / 2] = U'x';
      queries.push_back(query);
    }
  }
  AnyWord verifier;
  suggest::Suggester suggester(verifier);
  suggester.AddSource(*index);
  for (const std::u32string& query : queries) {
    for (const std::u32string& s : suggester.Suggest(query.data(), query.data() + query.size())) {
      if (s.empty() || s.size() > 40) Require("a suggestion that is no word a lookup takes");
    }
  }
  return 0;
}
