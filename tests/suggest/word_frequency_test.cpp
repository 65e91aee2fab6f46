/*
 * Loads word counts from text files or adds them directly, then checks the classes derived from
 * them. The tests compare classes with each other instead of with fixed numbers, so the scale from
 * count to class can change as long as it keeps its order. They also cover counts gathered for the
 * beginnings and endings of words, and the messages for malformed lists.
 */
#include "suggest/word_frequency.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictfile/stored_bytes.h"
#include "suggest/suggestion_index.h"
#include "tests/support/temp_directory.h"
#include "text/input_error.h"

using ::testing::HasSubstr;

namespace lexiprobe::suggest {
namespace {

using lexiprobe::testing::TempDirectory;

TEST(WordFrequency, CountsAddUpInAnyCaseAndClassesGrowWithThem) {
  TempDirectory dir;
  // Mixes both line endings and a blank line. "the" and "The" add up to 1024, and a listed count
  // of 0 is the same as not being listed.
  lexiprobe::testing::WriteFile(dir / "counts", "the 1000\r\nThe 24\n\ncaf\xC3\xA9 7\nrare 1\nnever 0\n");
  WordFrequency frequency;
  frequency.Load(dir / "counts");
  // Classes are looked up by stored bytes, so the Windows-1252 spelling is converted first. That
  // is how the \xE9 here meets the UTF-8 \xC3\xA9 of the file.
  const auto classOf = [&](const char* cp1252) { return frequency.ClassOf(dictfile::NormaliseScriptWord(cp1252)); };
  EXPECT_GT(classOf("the"), classOf("caf\xE9"));
  EXPECT_GT(classOf("caf\xE9"), classOf("rare"));
  EXPECT_GT(classOf("rare"), 0);
  EXPECT_EQ(classOf("never"), 0);
  EXPECT_EQ(classOf("unseen"), 0);
  EXPECT_EQ(classOf("the"), classOf("THE"));
  // Added to 1024, a plain 64-bit sum would wrap round to 1023.
  frequency.Add("the", 0xFFFFFFFFFFFFFFFFull);  // no overflow: the class tops out
  EXPECT_LE(classOf("the"), SuggestionIndex::kMaxClass);
}

// A part's count is that of the words it begins, or ends: a joint's form
// ("kriegs") that no text holds alone is counted too.
TEST(WordFrequency, PiecesAddUpTheWordsTheyBeginOrEnd) {
  WordFrequency words;
  words.Add("kriegsende", 3);
  words.Add("kriegsspiel", 2);
  words.Add("ende", 4);
  WordFrequency counted;
  // Stand-alone words with the expected totals, to compare classes by. As a beginning "kriegs" has
  // 3 + 2 = 5, the class of "z"; as an ending "ende" has 3 + 4 = 7, the class of "w"; "spiel" has
  // 2, the class of "x".
  for (const auto& [count, word] : std::vector<std::pair<int, const char*>>{{2, "x"}, {4, "y"}, {5, "z"}, {7, "w"}}) {
    counted.Add(word, static_cast<std::uint64_t>(count));
  }
  const WordFrequency beginnings = words.Pieces(true, false);
  const WordFrequency endings = words.Pieces(false, true);
  const WordFrequency both = words.Pieces(true, true);
  EXPECT_EQ(beginnings.ClassOf("kriegs"), counted.ClassOf("z"));
  EXPECT_EQ(beginnings.ClassOf("kriegsende"), words.ClassOf("kriegsende"));  // a whole word once
  EXPECT_EQ(beginnings.ClassOf("ende"), counted.ClassOf("y"));               // the word alone
  EXPECT_EQ(beginnings.ClassOf("spiel"), 0);
  EXPECT_EQ(endings.ClassOf("ende"), counted.ClassOf("w"));
  EXPECT_EQ(endings.ClassOf("spiel"), counted.ClassOf("x"));
  EXPECT_EQ(endings.ClassOf("kriegs"), 0);
  EXPECT_EQ(endings.ClassOf("nde"), 0);  // too short to say what a word is made of
  EXPECT_EQ(both.ClassOf("kriegs"), counted.ClassOf("z"));
  EXPECT_EQ(both.ClassOf("spiel"), counted.ClassOf("x"));
}

TEST(WordFrequency, AMalformedListNamesTheFileAndLine) {
  TempDirectory dir;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"the 12\nnocount\n", ":2: expected WORD COUNT"},
      {"the twelve\n", ":1: the count is not a number"},
      {"the 12\ncaf\xE9 3\n", ":2: invalid UTF-8"},
      {"x " + std::string(5000, '1') + "\n", ":1: line too long"},
  };
  for (const auto& [text, message] : cases) {
    lexiprobe::testing::WriteFile(dir / "counts", text);
    WordFrequency frequency;
    try {
      frequency.Load(dir / "counts");
      ADD_FAILURE() << "no error for " << message;
    } catch (const text::InputError& error) {
      // The path is joined before the message is appended, so the error must hold the file's path
      // directly followed by the line number and reason.
      EXPECT_THAT(std::string(error.what()), HasSubstr(dir / "counts" + message)) << error.what();
    }
  }
  WordFrequency frequency;
  EXPECT_THROW(frequency.Load(dir / "none"), text::InputError);
}

}  // namespace
}  // namespace lexiprobe::suggest
