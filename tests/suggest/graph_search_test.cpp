/*
 * Checks the graph search against slow reference counts. Random word lists are built into a
 * forward graph and one of the reversed words. Distance or DistanceWithPrefix then measures every
 * word against each query, and the hits must give the same words, with the same least distances
 * where Best gathers them. Further tests use hand-made graphs for letters that fold to two, and
 * try the budget and altered images. One GraphSearch serves many runs within a test, and the text
 * of a hit is read from it before the next run.
 */
#include "suggest/graph_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "suggest/letter_folding.h"
#include "suggest/word_graph_builder.h"

namespace lexiprobe::suggest {
namespace {

// Edits between two words the slow way: insertions, deletions,
// substitutions and swaps of neighbours, a letter and its accented forms
// alike (the search's own rules, written out plainly).
int Distance(const std::string& a, const std::string& b) {
  // Two bytes match when equal, or when both fold to the same single letter, so é matches e. A
  // letter that folds to two, such as ß, matches only itself here; the random words and queries
  // contain none.
  auto same = [](unsigned char x, unsigned char y) {
    return x == y || (!FoldOf(x).second && !FoldOf(y).second && FoldOf(x).first == FoldOf(y).first);
  };
  // d[i][j] is the fewest edits between the first i letters of a and the first j of b. The extra
  // row and column stand for an empty beginning.
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      // A swap compares the bytes themselves, not their folds. For "ab" against "ba" it gives
      // d[0][0] + 1 = 1, where two substitutions would cost 2. It continues from before both
      // letters, so nothing can be edited between them: "ca" to "abc" costs 3.
      if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The same, counting only the ways of matching that spend at most
// `prefixErrors` edits on the first `prefixLength` letters of `a`.
int DistanceWithPrefix(const std::string& a, const std::string& b, int prefixLength, int prefixErrors) {
  // Marks a cell that cannot be reached. It is far above the largest k tried, so a word ending on
  // it is never expected.
  constexpr int kOut = 1000;
  auto same = [](unsigned char x, unsigned char y) {
    return x == y || (!FoldOf(x).second && !FoldOf(y).second && FoldOf(x).first == FoldOf(y).first);
  };
  // The row is the number of letters of a used up, so the limit applies to every cell up to and
  // including row prefixLength. Insertions just after the beginning therefore count against it:
  // "ab" to "abc" with a limit of 0 on two letters puts 1 in row 2 and becomes kOut.
  auto held = [&](std::size_t i, int value) {
    return static_cast<int>(i) <= prefixLength && value > prefixErrors ? kOut : value;
  };
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = held(i, static_cast<int>(i));
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = held(0, static_cast<int>(j));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      int cost = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      // A swap across the edge of the beginning steps over row prefixLength, so its edit is not
      // held against the limit. With prefixLength 1 and prefixErrors 0, "ab" to "ba" still costs
      // 1.
      if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) cost = std::min(cost, d[i - 2][j - 2] + 1);
      // Capping first keeps unreachable cells at kOut instead of letting them grow with each step.
      d[i][j] = held(i, std::min(cost, kOut));
    }
  }
  return d[a.size()][b.size()];
}

// The images are held beside the graphs opened from them, so the bytes last as long as the graphs.
// The position of a word in `words` must equal its number in `words_`.
struct Fixture {
  std::vector<std::string> words;
  std::string forward, backward;
  WordGraph words_, reversed_;
};

// Open gets only a pointer and a length, so callers keep the image in a named string for as long
// as they use the graph. EXPECT is used because ASSERT cannot return from a function that has a
// result.
WordGraph Open(const std::string& image) {
  WordGraph graph;
  EXPECT_TRUE(graph.Open(reinterpret_cast<const unsigned char*>(image.data()), image.size()));
  return graph;
}

// The set hands the strings to the builder without repeats and in ascending byte order, with 0x8E
// after the plain letters.
std::string GraphOf(std::set<std::string> strings) {
  WordGraphBuilder builder;
  for (const std::string& s : strings) EXPECT_TRUE(builder.Add(s));
  return builder.Finish();
}

// Random words over a few letters (so that many lie close together), some
// with an accented letter (0x8E é).
Fixture MakeFixture(unsigned seed, int count) {
  // The standard fixes this generator's sequence, and plain remainders are used instead of library
  // distributions, so a seed gives the same words on every platform.
  std::mt19937 random(seed);
  const std::string letters = "abcde\x8E";
  std::set<std::string> unique;
  // Repeated words do not count. Lengths 1 to 9 over six letters allow some twelve million words,
  // so the few hundred asked for are soon found.
  while (static_cast<int>(unique.size()) < count) {
    std::string word;
    const int length = 1 + static_cast<int>(random() % 9);
    for (int i = 0; i < length; ++i) word += letters[random() % letters.size()];
    unique.insert(word);
  }
  Fixture f;
  // Copying from the set leaves the words sorted, which is what lets Best use a graph's word
  // number as an index.
  f.words.assign(unique.begin(), unique.end());
  std::set<std::string> reversed;
  // Each letter is one byte, so reversing bytes keeps é whole. The reversed words sort
  // differently, so their numbers do not match `words` and hits on that graph must be compared by
  // text.
  for (const std::string& word : f.words) reversed.insert(std::string(word.rbegin(), word.rend()));
  f.forward = GraphOf(unique);
  f.backward = GraphOf(reversed);
  f.words_ = Open(f.forward);
  f.reversed_ = Open(f.backward);
  return f;
}

// By word number, as the graph numbers the words it spells.
std::map<std::uint32_t, int> Best(const GraphSearch& search, const Fixture& f, const std::vector<SearchHit>& hits) {
  std::map<std::uint32_t, int> best;
  for (const SearchHit& hit : hits) {
    const auto number = f.words_.Find(search.Text(hit));
    EXPECT_TRUE(number) << search.Text(hit);
    if (!number) continue;
    EXPECT_EQ(f.words[*number], search.Text(hit));
    // A word may be hit more than once at different distances. emplace leaves an existing entry
    // alone, and the smaller distance is then kept.
    auto [at, added] = best.emplace(*number, hit.distance);
    if (!added) at->second = std::min(at->second, static_cast<int>(hit.distance));
  }
  return best;
}

TEST(GraphSearch, FindsExactlyTheWordsWithinReachWholeAndAsThreeNarrowWalks) {
  const Fixture f = MakeFixture(7, 400);
  std::mt19937 random(11);
  GraphSearch search;
  for (int trial = 0; trial < 300; ++trial) {
    std::string query;
    const int length = 1 + static_cast<int>(random() % 10);
    // The words contain no f, so an f in the query always costs an edit.
    for (int i = 0; i < length; ++i) query += "abcdef\x8E"[random() % 7];
    for (int k = 0; k <= 3; ++k) {
      std::map<std::uint32_t, int> expected;
      for (std::uint32_t id = 0; id < f.words.size(); ++id) {
        const int d = Distance(query, f.words[id]);
        if (d <= k) expected[id] = d;
      }
      std::vector<SearchHit> hits;
      ASSERT_TRUE(search.Run(f.words_, query, k, 1000000, hits));
      EXPECT_EQ(Best(search, f, hits), expected) << "query " << query << ", k " << k;
      // With four letters half is 2 and the reversed walk is limited on 4 - 2 - 1 = 1 letter; with
      // three it would have none left to limit.
      if (k < 2 || length < 4) continue;
      // As the suggester splits them: within two edits, at most one on the
      // first half or none on the rest; within three, at most one on either.
      const int n = length, half = (n + 1) / 2;
      std::set<std::string> found, wanted;
      std::vector<SearchHit> split;
      search.Run(f.words_, query, k, 1000000, split, half, 1);
      for (const SearchHit& hit : split) found.insert(std::string(search.Text(hit)));
      split.clear();
      const std::string reversed(query.rbegin(), query.rend());
      // The limit stops one letter short of the middle, because insertions at the edge of a
      // beginning count against it. Take "abcd" and "abeecd" within two edits: the first walk sees
      // two edits by row 2 and drops the word. A reversed walk limited on two letters would drop
      // it too, but limited on "d" alone it may spend both edits after "dc".
      search.Run(f.reversed_, reversed, k, 1000000, split, n - half - 1, k >= 3 ? 1 : 0);
      for (const SearchHit& hit : split) found.insert(std::string(search.Text(hit).rbegin(), search.Text(hit).rend()));
      for (const auto& [id, d] : expected) wanted.insert(f.words[id]);
      // Both walks may find the same word, so sets of texts are compared, without distances.
      EXPECT_EQ(found, wanted) << "split walks, query " << query << ", k " << k;
    }
  }
}

// Each narrow walk alone: exactly the words within reach by the ways of
// matching that spend no more than its edits on the query's beginning.
TEST(GraphSearch, AWalkLimitedOnTheBeginningFindsExactlyWhatThoseEditsReach) {
  const Fixture f = MakeFixture(5, 300);
  std::mt19937 random(17);
  GraphSearch search;
  for (int trial = 0; trial < 200; ++trial) {
    std::string query;
    const int length = 2 + static_cast<int>(random() % 8);
    for (int i = 0; i < length; ++i) query += "abcde\x8E"[random() % 6];
    const int k = 1 + static_cast<int>(random() % 3);
    for (int prefixErrors = 0; prefixErrors <= 1; ++prefixErrors) {
      // Runs from 1 to the whole length, so the limit sometimes covers the entire query.
      const int prefixLength = 1 + static_cast<int>(random() % length);
      std::map<std::uint32_t, int> expected;
      for (std::uint32_t id = 0; id < f.words.size(); ++id) {
        const int d = DistanceWithPrefix(query, f.words[id], prefixLength, prefixErrors);
        if (d <= k) expected[id] = d;
      }
      std::vector<SearchHit> hits;
      ASSERT_TRUE(search.Run(f.words_, query, k, 1000000, hits, prefixLength, prefixErrors));
      EXPECT_EQ(Best(search, f, hits), expected)
          << "query " << query << ", k " << k << ", at most " << prefixErrors << " on the first " << prefixLength;
    }
  }
}

TEST(GraphSearch, TwoLetterFoldsAreFreeBothWays) {
  // 0xA7 is ß, 0xBE æ as stored.
  const std::string image =
      GraphOf({"stra\xA7"
               "e",
               "strasse",
               "\xBE"
               "on"});
  const WordGraph graph = Open(image);
  GraphSearch search;
  // The literals break after \xA7 because a hex escape takes every hex digit that follows, and e
  // is one. With no edits allowed, only folds can join different spellings, whether the two-letter
  // form is in the query or in the graph; "straxe" has no such path.
  const std::vector<std::pair<std::string, std::set<std::string>>> cases = {{"strasse",
                                                                             {"stra\xA7"
                                                                              "e",
                                                                              "strasse"}},
                                                                            {"stra\xA7"
                                                                             "e",
                                                                             {"stra\xA7"
                                                                              "e",
                                                                              "strasse"}},
                                                                            {"aeon",
                                                                             {"\xBE"
                                                                              "on"}},
                                                                            {"straxe", {}}};
  for (const auto& [query, words] : cases) {
    std::vector<SearchHit> hits;
    search.Run(graph, query, 0, 1000, hits);
    std::set<std::string> found;
    for (const SearchHit& hit : hits) found.insert(std::string(search.Text(hit)));
    EXPECT_EQ(found, words) << query;
  }
}

TEST(GraphSearch, ARunOfLettersThatStandForTwoDoesNotOpenTheWalkToEveryWord) {
  // Every string of a, e and s up to seven letters: "ae" for æ, "ss" for ß.
  std::set<std::string> words = {""};
  std::set<std::string> last = {""};
  // `last` holds the words of the previous length and each pass adds one letter to them, giving 3
  // + 9 + ... + 2187 = 3279 words.
  for (int length = 1; length <= 7; ++length) {
    std::set<std::string> next;
    for (const std::string& word : last) {
      for (char c : std::string("aes")) next.insert(word + c);
    }
    words.insert(next.begin(), next.end());
    last = next;
  }
  // The empty string only started the loop and is no word of the graph.
  words.erase("");
  const std::string image = GraphOf(words);
  const WordGraph graph = Open(image);
  GraphSearch search;
  // 0xBE is æ, 0xA7 ß as stored.
  for (const std::string& query : {std::string(30, '\xBE'), std::string(30, '\xA7'), std::string(40, 's')}) {
    std::vector<SearchHit> hits;
    ASSERT_TRUE(search.Run(graph, query, 2, 10000000, hits));
    // Thirty æ need sixty plain letters to match freely, and no word has more than seven, so
    // nothing lies within two edits. The small count shows that the walk is abandoned early
    // instead of following every word.
    EXPECT_LT(search.visited(), 100u) << query.size() << " of " << query[0];
  }
  // A few such letters are still free: æ for ae, twice over.
  std::vector<SearchHit> hits;
  search.Run(graph,
             "s\xBE"
             "s\xBE"
             "s",
             0, 10000000, hits);
  std::set<std::string> found;
  for (const SearchHit& hit : hits) found.insert(std::string(search.Text(hit)));
  // The five stored letters stand for seven, the longest length in the graph, and no edit is
  // spent.
  EXPECT_EQ(found, (std::set<std::string>{"saesaes"}));
}

TEST(GraphSearch, StopsAtItsArcBudget) {
  const Fixture f = MakeFixture(3, 400);
  GraphSearch search;
  std::vector<SearchHit> hits;
  EXPECT_FALSE(search.Run(f.words_, "abcde", 3, 50, hits));
  // The count may pass the budget of 50 by one, for the step that finds it used up. The second run
  // shows that the same search does need more than 50.
  EXPECT_LE(search.visited(), 51u);
  hits.clear();
  EXPECT_TRUE(search.Run(f.words_, "abcde", 3, 1000000, hits));
  EXPECT_GT(search.visited(), 50u);
}

TEST(GraphSearch, ADamagedGraphGivesWrongWordsAtWorstNeverABadReadOrAHang) {
  Fixture f = MakeFixture(5, 200);
  std::mt19937 random(17);
  GraphSearch search;
  for (int trial = 0; trial < 2000; ++trial) {
    std::string image = f.forward;
    const int flips = 1 + static_cast<int>(random() % 8);
    // This overwrites whole bytes, and may by chance write the value already there.
    for (int i = 0; i < flips; ++i) image[random() % image.size()] = static_cast<char>(random());
    if (trial % 7 == 0) image.resize(random() % image.size());
    WordGraph graph;
    // Open may refuse an altered image. One that it accepts must be searchable, whether or not Run
    // completes within its budget.
    if (!graph.Open(reinterpret_cast<const unsigned char*>(image.data()), image.size())) continue;
    std::vector<SearchHit> hits;
    search.Run(graph, "abcd", 2, 100000, hits);
    for (const SearchHit& hit : hits) EXPECT_LE(search.Text(hit).size(), 255u);
    graph.Find("abcd");  // numbers are checked by whoever uses them
    // The undamaged graph has 200 words, so numbers up to 299 also ask for words past its end.
    graph.Spell(static_cast<std::uint32_t>(random() % 300));
  }
}

}  // namespace
}  // namespace lexiprobe::suggest
