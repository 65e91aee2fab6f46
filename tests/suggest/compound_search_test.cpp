// The compound search's parts: the walk that finds a trie's words near the
// beginnings of a query, and the bound on a word's work.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "dictfile/stored_bytes.h"
#include "suggest/compound_suggester.h"
#include "suggest/index_builder.h"
#include "suggest/part_words.h"
#include "suggest/piece_search.h"
#include "suggest/suggestion_index.h"
#include "text/text_encoding.h"

namespace lexiprobe::suggest {
namespace {

std::string Stored(const std::string& utf8) {
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  EXPECT_TRUE(text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad));
  return dictfile::NormaliseScriptWord(*text::ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size()));
}

std::unique_ptr<SuggestionIndex> IndexOf(const std::vector<std::string>& utf8Words) {
  IndexWriter writer;
  for (const std::string& word : utf8Words) writer.Add(Stored(word), 0);
  return SuggestionIndex::FromImage(writer.Build(DictionaryStamp{}));
}

using Found = std::set<std::tuple<std::string, int, int>>;  // word, length of the beginning, distance

TEST(PieceSearch, FindsWordsNearEveryBeginning) {
  struct Case {
    const char* query;
    int maxDistance;
    std::size_t minLength, maxLength;
    Found expected;
    const char* why;
  };
  const std::vector<std::string> words = {"haus", "hausen", "hand", "groß", "tür", "kriegs", "strasse"};
  const auto index = IndexOf(words);
  const Case cases[] = {
      {"haustür", 0, 1, 7, {{"haus", 4, 0}}, "exactly: only the beginning it spells"},
      {"haustür", 1, 1, 7, {{"haus", 3, 1}, {"haus", 4, 0}, {"haus", 5, 1}}, "one edit"},
      {"haustür", 1, 5, 7, {{"haus", 5, 1}}, "beginnings no shorter than asked"},
      {"hasutür", 1, 1, 7, {{"haus", 3, 1}, {"haus", 4, 1}}, "a swap, or a letter left out"},
      {"grossbuch", 0, 1, 9, {{"groß", 5, 0}}, "ß written ss takes two letters"},
      {"straße", 0, 1, 6, {{"strasse", 6, 0}}, "ss written ß: a word a letter longer than the query"},
      {"krigsspiel", 1, 1, 10, {{"kriegs", 5, 1}}, "a letter left out"},
      {"xyz", 1, 1, 3, {}, "nothing near"},
  };
  PieceSearch search;
  for (const Case& c : cases) {
    std::vector<PieceHit> hits;
    EXPECT_TRUE(search.Run(index->words(), Stored(c.query), c.maxDistance, c.minLength, c.maxLength, 100000, hits));
    Found found;
    for (const PieceHit& hit : hits) found.emplace(std::string(index->Word(hit.id)), hit.length, hit.distance);
    Found expected;
    for (const auto& [word, length, distance] : c.expected) expected.emplace(Stored(word), length, distance);
    EXPECT_EQ(found, expected) << c.query << ": " << c.why;
  }
  // Out of nodes: the walk stops and says so.
  std::vector<PieceHit> hits;
  EXPECT_FALSE(search.Run(index->words(), "haustür", 1, 1, 7, 5, hits));
  EXPECT_LE(search.visited(), 6u);
}

// ss for a ß of the query is one edit off until its second s, so the walk
// goes one edit further there, and only there: from every state it would
// visit far more, and on a long word pass its budget before the parts are
// found (a compound with a ß and one slip had no suggestion at all).
TEST(PieceSearch, AQuerysSharpSWidensTheWalkOnlyWhereAnSMeetsIt) {
  std::vector<std::string> words = {"abbass"};
  for (int length = 1; length <= 10; ++length) {
    for (int bits = 0; bits < 1 << length; ++bits) {
      std::string word;
      for (int i = 0; i < length; ++i) word += (bits >> i & 1) ? 'b' : 'a';
      words.push_back(word);
    }
  }
  const auto index = IndexOf(words);
  PieceSearch search;
  std::vector<PieceHit> hits;
  ASSERT_TRUE(search.Run(index->words(), Stored("abbaxbabab"), 1, 1, 10, 1000000, hits));
  const std::size_t plain = search.visited();
  hits.clear();
  ASSERT_TRUE(search.Run(index->words(), Stored("abbaßbabab"), 1, 1, 10, 1000000, hits));
  EXPECT_LE(search.visited(), plain + plain / 10);
  Found found;
  for (const PieceHit& hit : hits) {
    if (hit.distance == 0) found.emplace(std::string(index->Word(hit.id)), hit.length, hit.distance);
  }
  EXPECT_EQ(found, (Found{{"a", 1, 0}, {"ab", 2, 0}, {"abb", 3, 0}, {"abba", 4, 0}, {Stored("abbass"), 5, 0}}));
}

TEST(PieceSearch, EndsAreFoundOverTheReversedWords) {
  const auto index = IndexOf({"tür", "seite", "seiten"});
  IndexedPartWords parts(*index);
  std::vector<PieceHit> hits;
  std::size_t budget = 100000;
  parts.NearEnd("handseiten", 0, 1, 9, budget, hits);
  Found found;
  for (const PieceHit& hit : hits) found.emplace(std::string(index->Word(hit.id)), hit.length, hit.distance);
  EXPECT_EQ(found, (Found{{"seiten", 6, 0}}));
  EXPECT_LT(budget, 100000u);
}

// A part dictionary that counts the nodes its walks take.
class CountingParts : public PartWords {
 public:
  explicit CountingParts(const SuggestionIndex& index) : parts_(index) {}
  void NearBeginning(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                     std::size_t& budget, std::vector<PieceHit>& hits) override {
    const std::size_t before = budget;
    parts_.NearBeginning(text, maxDistance, minLength, maxLength, budget, hits);
    visited += before - budget;
  }
  void NearEnd(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
               std::size_t& budget, std::vector<PieceHit>& hits) override {
    const std::size_t before = budget;
    parts_.NearEnd(text, maxDistance, minLength, maxLength, budget, hits);
    visited += before - budget;
  }
  std::string Word(std::uint32_t id) const override { return parts_.Word(id); }
  std::uint8_t FrequencyClass(std::uint32_t id) const override { return parts_.FrequencyClass(id); }
  std::size_t visited = 0;

 private:
  IndexedPartWords parts_;
};

// The compounds offered follow the dictionary's rules: no more parts than
// COMPOUNDWORDMAX, none shorter than COMPOUNDMIN, at most two edits in all.
TEST(CompoundSuggester, OffersTheCompoundsTheRulesAllow) {
  const auto index = IndexOf({"haus", "tür", "x", "tor"});
  IndexedPartWords parts(*index);
  CompoundSuggester::Places places;
  places.begin = places.middle = places.end = {&parts};
  const struct {
    CompoundSuggester::Rules rules;
    const char* misspelling;
    const char* compound;
    bool offered;
  } cases[] = {
      {{3, 0}, "haustürtor", "haustürtor", true},
      {{3, 3}, "haustürtor", "haustürtor", true},   // exactly as many parts as allowed
      {{3, 2}, "haustürtor", "haustürtor", false},  // one more
      {{3, 2}, "haustür", "haustür", true},
      {{1, 0}, "xhaus", "xhaus", true},  // a part of one letter where COMPOUNDMIN is 1
      {{2, 0}, "xhaus", "xhaus", false},
      {{3, 0}, "hausxtür", "haustür", true},        // one edit
      {{3, 0}, "hxustxr", "haustür", true},         // two
      {{3, 0}, "hxustxrtxr", "haustürtor", false},  // three, one in each part
  };
  for (const auto& c : cases) {
    CompoundSuggester suggester(places, c.rules);
    std::vector<CompoundCandidate> out;
    suggester.Collect(Stored(c.misspelling), out);
    bool found = false;
    for (const CompoundCandidate& candidate : out) found = found || candidate.stored == Stored(c.compound);
    EXPECT_EQ(found, c.offered) << c.misspelling << " min " << c.rules.minLength << " max " << c.rules.maxWords;
  }
}

TEST(CompoundSuggester, WorkIsBoundedWhateverTheWord) {
  // Every string of up to twelve letters of "ab" is a part: a word of a's
  // and b's splits in very many ways.
  std::vector<std::string> words;
  for (int length = 1; length <= 12; ++length) {
    for (int bits = 0; bits < 1 << length; ++bits) {
      std::string word;
      for (int i = 0; i < length; ++i) word += (bits >> i & 1) ? 'b' : 'a';
      words.push_back(word);
    }
  }
  const auto index = IndexOf(words);
  CountingParts parts(*index);
  CompoundSuggester::Places places;
  places.begin = places.middle = places.end = {&parts};
  CompoundSuggester suggester(places, CompoundSuggester::Rules{1, 0});
  std::vector<CompoundCandidate> out;
  for (const std::string& word : {std::string(40, 'a'), std::string(20, 'a') + std::string(20, 'b'),
                                  std::string("abbabaabbaabababbbaaabbabbababaabbbabaab")}) {
    parts.visited = 0;
    suggester.Collect(word, out);
    EXPECT_LE(parts.visited, CompoundSuggester::kNodeBudget) << word;
    EXPECT_LE(out.size(), CompoundSuggester::kMaxCandidates) << word;
    EXPECT_FALSE(out.empty()) << word;
  }
  // Too long for a lookup: no search at all.
  parts.visited = 0;
  suggester.Collect(std::string(41, 'a'), out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(parts.visited, 0u);
}

}  // namespace
}  // namespace lexiprobe::suggest
