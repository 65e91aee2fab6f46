/*
 * Builds small dictionaries in a temporary directory, makes suggestion indexes from them and reads
 * these back. The first tests check numbering, frequency classes and capitals. The later ones
 * check when an index is accepted: its stamp must match the dictionary as it is now, its bytes
 * must be whole, and its size must stay within a bound derived from the dictionary. Refusal is an
 * empty result, after which opening by dictionary falls back to an index made in memory.
 */
#include "suggest/suggestion_index.h"

#include <gtest/gtest.h>

#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "dictfile/stored_bytes.h"
#include "suggest/dictionary_index.h"
#include "suggest/suggester.h"
#include "tests/support/dict_image.h"
#include "tests/support/temp_directory.h"
#include "text/input_error.h"

namespace lexiprobe::suggest {
namespace {

using lexiprobe::testing::TempDirectory;

// Accepts whatever it is asked, so that words read from a damaged index are not filtered out
// before the suggester returns them.
class AnyWord : public WordVerifier {
 public:
  bool Holds(std::string_view) override { return true; }
};

TEST(SuggestionIndex, HoldsTheDictionarysWordsWithTheirClassesAndCapitals) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  lexiprobe::testing::WriteDictionary(dict, {"an", "and", "at", "tuesday", "caf\x8E"});
  WordFrequency frequency;
  frequency.Add("and", 1000);
  // Counted in capitals but looked up as "at", so this also covers the folding of case. With 1000
  // against 3 the classes must differ, and a word without a count, such as "an", has class 0.
  frequency.Add("AT", 3);
  WordCapitals capitals;
  capitals.Set("tuesday", 1);
  const auto index = SuggestionIndex::FromImage(BuildIndexImage(dict, &frequency, &capitals));
  ASSERT_TRUE(index);
  ASSERT_EQ(index->wordCount(), 5u);
  // Ascending stored bytes.
  const std::vector<std::string> words = {"an", "and", "at", "caf\x8E", "tuesday"};
  for (std::uint32_t id = 0; id < words.size(); ++id) EXPECT_EQ(index->Word(id), words[id]);
  EXPECT_EQ(index->FrequencyClass(0), 0);
  EXPECT_GT(index->FrequencyClass(1), index->FrequencyClass(2));
  EXPECT_GT(index->FrequencyClass(2), 0);
  // Capitals are a bit mask by position, the lowest bit for the first letter, so 1 means only the
  // T of "Tuesday".
  EXPECT_EQ(index->Capitals(4, "tuesday"), 1u);
  EXPECT_EQ(index->Capitals(3, "caf\x8E"), 0u);
  EXPECT_EQ(index->Word(5), "");  // out of range
  EXPECT_EQ(index->FrequencyClass(99), 0);
}

// Words read from buckets of several lengths are merged in order, also
// where their first nine bytes are the same and the next differ by one.
TEST(SuggestionIndex, WordsAlikeInTheirFirstBytesAreNumberedInOrder) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  const std::vector<std::string> words = {"xabcdefgha",  "xabcdefghaz", "xabcdefghazz", "xabcdefghb",
                                          "xabcdefghbz", "xabcdefghc",  "xabcdefghcz",  "xabcdefghd"};
  // Handed over in reverse, so the order cannot come from the input. The words are 10, 11 and 12
  // bytes long and each length has its own bucket, so reading them in order means changing bucket
  // at nearly every word.
  lexiprobe::testing::WriteDictionary(dict, {words.rbegin(), words.rend()});
  const auto index = SuggestionIndex::FromImage(BuildIndexImage(dict, nullptr, nullptr));
  ASSERT_TRUE(index);
  ASSERT_EQ(index->wordCount(), words.size());
  for (std::uint32_t id = 0; id < words.size(); ++id) EXPECT_EQ(index->Word(id), words[id]) << id;
}

TEST(SuggestionIndex, KeepsEachPatternOfCapitalsAsTheListsSpellIt) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  const std::vector<std::string> listed = {"Tuesday", "l'Aquila", "NASA", "McDonald", "Polish", "polish", "table"};
  std::vector<std::string> stored;
  WordCapitals capitals;
  for (const std::string& word : listed) {
    // The capitals are noted from the listed spelling, before the next line folds them away.
    capitals.Note(word);
    stored.push_back(dictfile::NormaliseScriptWord(word));
  }
  lexiprobe::testing::WriteDictionary(dict, stored);
  const auto index = SuggestionIndex::FromImage(BuildIndexImage(dict, nullptr, &capitals));
  ASSERT_TRUE(index);
  // In "l'Aquila" the A is at position 2, counting the apostrophe, which gives 4. "McDonald" has
  // capitals at 0 and 2, so 1 + 4 = 5, and "NASA" gives 1 + 2 + 4 + 8 = 15. "Polish" is also
  // listed as "polish", and the plain spelling wins with 0.
  const std::vector<std::pair<std::string, std::uint64_t>> expected = {{"tuesday", 1},  {"l'aquila", 4}, {"nasa", 15},
                                                                       {"mcdonald", 5}, {"polish", 0},   {"table", 0}};
  for (const auto& [word, bits] : expected) {
    const auto number = index->NumberOf(word);
    ASSERT_TRUE(number) << word;
    EXPECT_EQ(index->Capitals(*number, word), bits) << word;
  }
}

TEST(SuggestionIndex, IsReadOnlyBesideTheDictionaryItWasMadeFrom) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  lexiprobe::testing::WriteDictionary(dict, {"hello", "world"});
  EXPECT_EQ(SuggestionIndex::PathFor(dict), dir / "d.lps");
  const std::string image = BuildIndexImage(dict, nullptr, nullptr);
  lexiprobe::testing::WriteFile(dir / "d.lps", image);
  const auto read = SuggestionIndex::Read(dir / "d.lps", StampOf(dict));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->wordCount(), 2u);
  // Starts as the other value, so that the check below proves the call has set it.
  auto origin = IndexOrigin::kMemory;
  ASSERT_TRUE(OpenIndexFor(dict, "", &origin));
  EXPECT_EQ(origin, IndexOrigin::kBeside);
  // Rebuilt with other words of the same size and counts in every slot:
  // the index beside it no longer belongs to it.
  lexiprobe::testing::WriteDictionary(dict, {"hello", "wound"});
  // "world" and "wound" share first letter and length, so only the bucket bytes differ. The stamp
  // therefore has to depend on the words themselves, not just on sizes and the index table.
  EXPECT_FALSE(SuggestionIndex::Read(dir / "d.lps", StampOf(dict)));
  const auto opened = OpenIndexFor(dict, "", &origin);  // made in memory instead
  ASSERT_TRUE(opened);
  EXPECT_EQ(origin, IndexOrigin::kMemory);
  EXPECT_EQ(opened->Word(1), "wound");
  EXPECT_FALSE(SuggestionIndex::Read(dir / "none.lps", StampOf(dict)));
  // A missing index is an ordinary case and reads as empty, but a missing dictionary is an error.
  EXPECT_THROW(StampOf(dir / "none.lpd"), text::InputError);
}

TEST(SuggestionIndex, ADamagedIndexIsRefusedOrUnderItsLayoutCheckAloneGivesWrongWordsNeverACrash) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  lexiprobe::testing::WriteDictionary(dict, {"hello", "help", "world", "word", "would", "wild"});
  const std::string image = BuildIndexImage(dict, nullptr, nullptr);
  AnyWord verifier;
  const std::u32string misspelled = U"wrld";
  // Cut at every length.
  for (std::size_t length = 0; length < image.size(); ++length) {
    // The full check must refuse each shorter length. With false only the layout is checked, so a
    // cut image may still open, and the suggester is then run over it; finishing without a crash
    // is what is tested.
    EXPECT_FALSE(SuggestionIndex::FromImage(image.substr(0, length)));
    const auto index = SuggestionIndex::FromImage(image.substr(0, length), false);
    if (!index) continue;
    Suggester suggester(verifier);
    suggester.AddSource(*index);
    suggester.Suggest(misspelled.data(), misspelled.data() + misspelled.size());
  }
  // Bytes changed anywhere.
  std::mt19937 random(5);
  for (int trial = 0; trial < 3000; ++trial) {
    std::string damaged = image;
    for (int i = 0; i < 4; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
    // The four random writes can happen to put back the bytes already there, and an unchanged
    // image is rightly accepted.
    if (damaged != image) {
      EXPECT_FALSE(SuggestionIndex::FromImage(damaged));
    }
    const auto index = SuggestionIndex::FromImage(damaged, false);
    if (!index) continue;
    Suggester suggester(verifier);
    suggester.AddSource(*index);
    for (const std::u32string& s : suggester.Suggest(misspelled.data(), misspelled.data() + misspelled.size())) {
      // Wrong words may come out of a damaged index, but none longer than the 40 bytes a
      // dictionary word can have.
      EXPECT_LE(s.size(), 40u);
    }
  }
}

TEST(SuggestionIndex, AFileThatIsNoIndexIsRefusedWithoutWaitingOrReadingPastItsBound) {
  TempDirectory dir;
  const DictionaryStamp none;
  lexiprobe::testing::WriteFile(dir / "x.lps", std::string(200, 'x'));
  EXPECT_FALSE(SuggestionIndex::Read(dir / "x.lps", none));
  lexiprobe::testing::WriteFile(dir / "empty.lps", "");
  EXPECT_FALSE(SuggestionIndex::Read(dir / "empty.lps", none));
  EXPECT_FALSE(SuggestionIndex::Read(dir.path(), none));  // a directory
  EXPECT_FALSE(SuggestionIndex::FromImage(""));
  // Larger than any index of the dictionary could be: not read at all.
  const std::string dict = dir / "d.lpd";
  lexiprobe::testing::WriteDictionary(dict, {"hello"});
  const DictionaryStamp stamp = StampOf(dict);
  std::string image = BuildIndexImage(dict, nullptr, nullptr);
  // The front is a real index with the right stamp, padded with zeros to one byte over the limit,
  // so the content at its start gives no reason to refuse it.
  image.resize(SuggestionIndex::SizeLimitFor(stamp.size) + 1);
  lexiprobe::testing::WriteFile(dir / "d.lps", image);
  EXPECT_FALSE(SuggestionIndex::Read(dir / "d.lps", stamp));
#ifndef _WIN32
  // A FIFO is refused at once, with no writer.
  ASSERT_EQ(::mkfifo((dir / "fifo.lps").c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  EXPECT_FALSE(SuggestionIndex::Read(dir / "fifo.lps", stamp));
  // This device never reaches an end, so reading until end of file would not return.
  EXPECT_FALSE(SuggestionIndex::Read("/dev/zero", stamp));
#endif
}

}  // namespace
}  // namespace lexiprobe::suggest
