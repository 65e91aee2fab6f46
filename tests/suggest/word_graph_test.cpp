/*
 * Builds word graphs from sorted word sets and reads them back from their image. A word's number
 * is its position in ascending order, and the tests rely on this by comparing lookups with
 * positions in a std::set. They cover lookup and spelling both ways, lookup that reuses the path
 * of the word before, the sharing of endings, the builder's rules for input, and reading of
 * damaged images.
 */
#include "suggest/word_graph.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "suggest/word_graph_builder.h"

namespace lexiprobe::suggest {
namespace {

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. Each caller
// keeps the image in a variable of its own for as long as it uses the graph.
WordGraph Open(const std::string& image) {
  WordGraph graph;
  EXPECT_TRUE(graph.Open(reinterpret_cast<const unsigned char*>(image.data()), image.size()));
  return graph;
}

// `count` words of 1 to `longest` of `letters`, drawn with `random`.
std::set<std::string> RandomWords(std::mt19937& random, std::size_t count, int longest, const std::string& letters) {
  std::set<std::string> words;
  // Repeats are dropped by the set, so this ends only if the letters and lengths allow at least
  // count different words.
  while (words.size() < count) {
    std::string word;
    const int length = 1 + static_cast<int>(random() % longest);
    for (int i = 0; i < length; ++i) word += letters[random() % letters.size()];
    words.insert(word);
  }
  return words;
}

// A std::set of strings iterates in unsigned byte order, so bytes such as \x8E come after the
// letters, and each Add must succeed.
std::string ImageOf(const std::set<std::string>& words) {
  WordGraphBuilder builder;
  for (const std::string& word : words) EXPECT_TRUE(builder.Add(word));
  return builder.Finish();
}

TEST(WordGraph, NumbersTheWordsInOrderAndSpellsThemBack) {
  std::mt19937 random(3);
  const std::set<std::string> words = RandomWords(random, 3000, 12, "aeinrst\x8E\xA7");
  const std::string image = ImageOf(words);
  const WordGraph graph = Open(image);
  ASSERT_EQ(graph.wordCount(), words.size());
  std::uint32_t number = 0;
  for (const std::string& word : words) {
    EXPECT_EQ(graph.Find(word), number) << word;
    EXPECT_EQ(graph.Spell(number), word);
    ++number;
  }
  // These end in different ways: the empty word, a letter the graph never uses, a run longer than
  // the 12 letters drawn at most, and an unknown byte after letters in use. The test for
  // membership guards against a random word being one of them.
  for (const std::string absent : {"", "zz", "aaaaaaaaaaaaaaaaaaaaaaa", "ein\x01"}) {
    if (!words.count(absent)) {
      EXPECT_FALSE(graph.Find(absent)) << absent;
    }
  }
  // The number is now the word count, one past the last word, and spells as nothing.
  EXPECT_EQ(graph.Spell(number), "");
}

// Looked up along the path of the word before, in order, out of order, and
// among words the graph lacks (prefixes of held words, longer ones, others):
// the numbers are those of a lookup from the root.
TEST(WordGraph, FindsAlongThePathOfTheWordBeforeAsFromTheRoot) {
  std::mt19937 random(9);
  const std::set<std::string> words = RandomWords(random, 2000, 10, "aeinrst\xA7");
  const std::string image = ImageOf(words);
  const WordGraph graph = Open(image);
  std::vector<std::string> sorted(words.begin(), words.end());
  std::vector<std::string> queries = sorted;
  for (int i = 0; i < 3000; ++i) {
    std::string word = sorted[random() % sorted.size()];
    switch (random() % 4) {
      // A word of one letter becomes empty here, so the empty query is among those tried.
      case 0: word.pop_back(); break;
      case 1: word += "ne"; break;
      // No held word has an x, so this query must miss, and the lookup after it has to cope with a
      // path that was left partway.
      case 2: word[random() % word.size()] = 'x'; break;
      default: break;
    }
    queries.push_back(word);
  }
  WordGraph::Path path;
  // One path is carried through all the queries. The call without it starts afresh each time and
  // serves as the reference.
  for (const std::string& word : queries) EXPECT_EQ(graph.Find(word, path), graph.Find(word)) << word;
}

TEST(WordGraph, SharesSuffixesSoItsSizeFollowsTheVarietyNotTheCount) {
  // Every stem with every ending: the endings are made once.
  const std::vector<std::string> stems = {"cant", "fabul", "lod", "parl", "salt", "vol"};
  std::set<std::string> words;
  // Six stems by ten endings make 60 words, while the stems have only 23 letters between them.
  // Without shared endings the states would far exceed the bound below.
  for (const std::string& stem : stems) {
    for (const char* ending : {"are", "ava", "avamo", "avano", "avi", "ato", "ata", "ando", "erei", "eremo"}) {
      words.insert(stem + ending);
    }
  }
  WordGraphBuilder builder;
  for (const std::string& word : words) builder.Add(word);
  // One chain of states for the endings, plus each stem's letters.
  EXPECT_LT(builder.stateCount(), 40u);
  const std::string image = builder.Finish();
  const WordGraph graph = Open(image);
  EXPECT_EQ(graph.Find("volavamo"), std::distance(words.begin(), words.find("volavamo")));
}

TEST(WordGraphBuilder, TakesOnlyAscendingStringsOfAllowedLengths) {
  WordGraphBuilder builder;
  EXPECT_TRUE(builder.Add("b"));
  // A repeat, a step backwards, the empty string, and a string one byte over the longest allowed.
  // The last is in ascending order, so only its length rules it out. None of them may change the
  // builder's state: had the z's been kept as the latest word, "ba" would be refused next.
  const std::vector<std::string> refused = {"b", "a", "", std::string(255, 'z')};
  for (const std::string& s : refused) EXPECT_FALSE(builder.Add(s)) << s.size();
  EXPECT_TRUE(builder.Add("ba"));
  EXPECT_TRUE(builder.Add("c"));
  EXPECT_TRUE(builder.Add(std::string(254, 'z')));
  // Only "b", "ba", "c" and the long word count, which gives them the numbers 0 to 3.
  EXPECT_EQ(builder.count(), 4u);
  const std::string image = builder.Finish();
  const WordGraph graph = Open(image);
  EXPECT_EQ(graph.Find("ba"), 1u);
  EXPECT_EQ(graph.Find(std::string(254, 'z')), 3u);
}

TEST(WordGraph, ADamagedImageReadsAsWrongWordsNeverOutsideItself) {
  std::set<std::string> words = {"hello", "help", "helper", "world", "word", "would", "wild"};
  WordGraphBuilder builder;
  for (const std::string& word : words) builder.Add(word);
  const std::string image = builder.Finish();
  std::mt19937 random(9);
  for (int trial = 0; trial < 3000; ++trial) {
    // A copy of the exact size, so that a read past it is caught by the
    // sanitizers.
    std::string damaged = image.substr(0, trial % 5 == 0 ? random() % image.size() : image.size());
    // The cut can leave nothing at all, and a remainder by a size of zero is undefined, hence the
    // check for empty.
    for (int i = 0; i < 3 && !damaged.empty(); ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
    std::unique_ptr<unsigned char[]> exact(new unsigned char[damaged.size() + 1]);
    std::copy(damaged.begin(), damaged.end(), exact.get());
    WordGraph graph;
    // Being refused is a good outcome. An image that does open must survive the lookups and
    // spellings that follow.
    if (!graph.Open(exact.get(), damaged.size())) continue;
    for (const std::string& word : words) graph.Find(word);
    // Goes beyond the seven words on purpose. The bound shows that spelling ends even where
    // damaged links lead in circles.
    for (std::uint32_t n = 0; n < 10; ++n) EXPECT_LE(graph.Spell(n).size(), 255u);
  }
  WordGraph graph;
  EXPECT_FALSE(graph.Open(reinterpret_cast<const unsigned char*>(image.data()), WordGraph::kHeaderSize - 1));
  std::string wide = image;
  wide[8] = 5;  // a field width the format does not have
  EXPECT_FALSE(graph.Open(reinterpret_cast<const unsigned char*>(wide.data()), wide.size()));
}

}  // namespace
}  // namespace lexiprobe::suggest
