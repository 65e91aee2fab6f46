#include "suggest/suggestion_index.h"

#include <gtest/gtest.h>

#include <random>

#include "suggest/dictionary_index.h"
#include "suggest/suggester.h"
#include "tests/support/dict_image.h"
#include "tests/support/temp_directory.h"
#include "text/input_error.h"

namespace lexiprobe::suggest {
namespace {

using lexiprobe::testing::TempDirectory;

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
  frequency.Add("AT", 3);
  const CapitalsByWord capitals = {{"tuesday", 1}};
  const auto index = SuggestionIndex::FromImage(BuildIndexImage(dict, &frequency, &capitals));
  ASSERT_TRUE(index);
  ASSERT_EQ(index->wordCount(), 5u);
  // Ascending stored bytes.
  const std::vector<std::string> words = {"an", "and", "at", "caf\x8E", "tuesday"};
  for (std::uint32_t id = 0; id < words.size(); ++id) EXPECT_EQ(index->Word(id), words[id]);
  EXPECT_EQ(index->FrequencyClass(0), 0);
  EXPECT_GT(index->FrequencyClass(1), index->FrequencyClass(2));
  EXPECT_GT(index->FrequencyClass(2), 0);
  EXPECT_EQ(index->Capitals(4), 1u);
  EXPECT_EQ(index->Capitals(3), 0u);
  EXPECT_EQ(index->Word(5), "");  // out of range
  EXPECT_EQ(index->FrequencyClass(99), 0);
}

TEST(SuggestionIndex, IsMappedOnlyBesideTheDictionaryItWasMadeFrom) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  lexiprobe::testing::WriteDictionary(dict, {"hello", "world"});
  EXPECT_EQ(SuggestionIndex::PathFor(dict), dir / "d.lps");
  const std::string image = BuildIndexImage(dict, nullptr, nullptr);
  lexiprobe::testing::WriteFile(dir / "d.lps", image);
  const auto mapped = SuggestionIndex::Map(dir / "d.lps", StampOf(dict));
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->wordCount(), 2u);
  // Rebuilt with other words: the index beside it no longer belongs to it.
  lexiprobe::testing::WriteDictionary(dict, {"hello", "there", "world"});
  EXPECT_FALSE(SuggestionIndex::Map(dir / "d.lps", StampOf(dict)));
  const auto opened = OpenIndexFor(dict);  // made in memory instead
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->wordCount(), 3u);
  EXPECT_FALSE(SuggestionIndex::Map(dir / "none.lps", StampOf(dict)));
  EXPECT_THROW(StampOf(dir / "none.lpd"), text::InputError);
}

TEST(SuggestionIndex, ADamagedIndexIsRefusedOrGivesWrongWordsNeverACrash) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  lexiprobe::testing::WriteDictionary(dict, {"hello", "help", "world", "word", "would", "wild"});
  const std::string image = BuildIndexImage(dict, nullptr, nullptr);
  AnyWord verifier;
  const std::u32string misspelled = U"wrld";
  // Cut at every length.
  for (std::size_t length = 0; length < image.size(); ++length) {
    const auto index = SuggestionIndex::FromImage(image.substr(0, length));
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
    const auto index = SuggestionIndex::FromImage(damaged);
    if (!index) continue;
    Suggester suggester(verifier);
    suggester.AddSource(*index);
    for (const std::u32string& s : suggester.Suggest(misspelled.data(), misspelled.data() + misspelled.size())) {
      EXPECT_LE(s.size(), 40u);
    }
  }
}

TEST(SuggestionIndex, AFileThatIsNoIndexIsRefused) {
  TempDirectory dir;
  lexiprobe::testing::WriteFile(dir / "x.lps", std::string(200, 'x'));
  EXPECT_FALSE(SuggestionIndex::Map(dir / "x.lps", DictionaryStamp{}));
  lexiprobe::testing::WriteFile(dir / "empty.lps", "");
  EXPECT_FALSE(SuggestionIndex::Map(dir / "empty.lps", DictionaryStamp{}));
  EXPECT_FALSE(SuggestionIndex::FromImage(""));
}

}  // namespace
}  // namespace lexiprobe::suggest
