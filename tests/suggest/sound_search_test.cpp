/*
 * Checks the sound search against a brute-force answer. Words are put into a graph image, each
 * query becomes a phonetic key, and the hits of a run must be the very words whose keys lie within
 * the allowed edits, as a plain distance over the whole word set finds them. The same is asked
 * with the first sound held fixed. A last run with a tiny budget must give up.
 */
#include "suggest/sound_search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "suggest/phonetic_key.h"
#include "suggest/word_graph_builder.h"

namespace lexiprobe::suggest {
namespace {

// Key edits the slow way.
int KeyDistance(const std::string& a, const std::string& b) {
  // Cell d[i][j] is the fewest edits between the first i characters of a and the first j of b. Row
  // and column 0 are pure insertions or deletions, so an empty key is as far away as the other is
  // long.
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    }
  }
  return d[a.size()][b.size()];
}

TEST(SoundSearch, FindsExactlyTheWordsWhoseKeysAreInReach) {
  std::mt19937 random(21);
  // The set keeps the words ascending and single, as the builder needs. The fixed seed gives the
  // same words on each run.
  std::set<std::string> words = {"physics", "fisiks", "fission", "knight", "nite",  "night", "science", "sience",
                                 "phone",   "fone",   "nation",  "nashun", "ledge", "lej",   "lamb",    "lambs"};
  while (words.size() < 1500) {
    std::string word;
    const int length = 2 + static_cast<int>(random() % 8);
    for (int i = 0; i < length; ++i) word += "acdeghiknopqstwxy"[random() % 17];
    words.insert(word);
  }
  WordGraphBuilder builder;
  for (const std::string& word : words) builder.Add(word);
  const std::string image = builder.Finish();
  WordGraph graph;
  ASSERT_TRUE(graph.Open(reinterpret_cast<const unsigned char*>(image.data()), image.size()));
  SoundSearch search;
  std::vector<std::string> queries = {"fisics", "nite", "sience", "nashun", "lam"};
  for (int i = 0; i < 60; ++i) queries.push_back(*std::next(words.begin(), static_cast<long>(random() % words.size())));
  for (const std::string& query : queries) {
    const std::string key = PhoneticKey(query);
    for (int k = 0; k <= 1; ++k) {
      for (const bool sameFirst : {false, true}) {
        std::set<std::string> expected;
        for (const std::string& word : words) {
          const std::string wordKey = PhoneticKey(word);
          // An empty key is expected to find nothing, though short keys would be within one edit
          // of it.
          if (key.empty() || KeyDistance(wordKey, key) > k) continue;
          if (!sameFirst || (!wordKey.empty() && wordKey[0] == key[0])) expected.insert(word);
        }
        std::vector<SearchHit> hits;
        ASSERT_TRUE(search.Run(graph, key, k, 10000000, hits, sameFirst));
        std::set<std::string> found;
        for (const SearchHit& hit : hits) {
          found.insert(std::string(search.Text(hit)));
          // The reported distance must be the exact one, not just some value within k.
          EXPECT_EQ(KeyDistance(PhoneticKey(search.Text(hit)), key), hit.distance);
        }
        EXPECT_EQ(found, expected) << query << " within " << k << (sameFirst ? ", the same first sound" : "");
      }
    }
  }
  std::vector<SearchHit> hits;
  // A spent budget shows as false. The count may reach 21, one past the limit of 20.
  EXPECT_FALSE(search.Run(graph, "fsks", 1, 20, hits));
  EXPECT_LE(search.visited(), 21u);
}

}  // namespace
}  // namespace lexiprobe::suggest
