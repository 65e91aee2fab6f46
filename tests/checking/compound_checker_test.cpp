// The compound checker over the parts a build writes, each part file a set
// folded as the plug-in folds it (compound_fixture.h): the words hunspell
// accepts as compounds of each fixture (dictfile/hunspell/fixtures/
// NAME.compounds, held against libhunspell by bench/agreement) are
// compounds, the ones it rejects are not.
#include "checking/compound_checker.h"

#include <gtest/gtest.h>

#include "tests/checking/compound_fixture.h"
#include "tests/checking/fake_checker.h"
#include "tests/support/fixture_names.h"

namespace lexiprobe::checking {
namespace {

using testing_fixtures::Built;
using testing_fixtures::Cp1252;
using testing_fixtures::FoldingChecker;
using testing_fixtures::kFixtures;
using testing_fixtures::Lines;

const std::string kOwnFixtures = LEXIPROBE_CHECKING_FIXTURES;

class CompoundFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(CompoundFixture, JoinsWhatHunspellJoins) {
  const std::string name = GetParam();
  Built built(name);
  for (const std::string& word : Lines(kFixtures + "/" + name + ".compounds")) {
    EXPECT_EQ(built.files[dictfile::kMainWords].Probe(Cp1252(word)), 0) << word << " is a word, not only a compound";
    EXPECT_EQ(built.compounds->Probe(Cp1252(word)), 1) << word;
  }
  for (const std::string& word : Lines(kFixtures + "/" + name + ".notcompounds")) {
    EXPECT_EQ(built.compounds->Probe(Cp1252(word)), 0) << word;
  }
}

// Every fixture of the folder with compounds to hold: NAME.compounds.
INSTANTIATE_TEST_SUITE_P(Fixtures, CompoundFixture,
                         ::testing::ValuesIn(lexiprobe::testing::FixtureNames(kFixtures, ".compounds")),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(CompoundChecker, ShortWordsGetNoAnswerAndNoPartsMakeNoCompound) {
  dictfile::CompoundManifest manifest;
  manifest.minLength = 1;
  FoldingChecker parts;
  parts.Add("aa");
  parts.Add("aaa");
  CompoundChecker::Parts files;
  files.begin = files.middle = files.end = &parts;
  CompoundChecker checker("x", manifest, files);
  EXPECT_EQ(checker.Probe("a"), -1);
  EXPECT_EQ(checker.Probe("aaaaa"), 1);
  CompoundChecker empty("x", manifest, CompoundChecker::Parts{});
  EXPECT_EQ(empty.Probe("aaaaa"), 0);
}

// Parts a² to a³⁹ split a word of a's in more ways than could ever be
// tried (by a rule of eight starred elements, or by flags alone): each
// word ends, with hunspell's answer, and no part file is asked about one
// place twice: at most n(n+1)/2 lookups for a word of n bytes.
TEST(CompoundChecker, WorkIsBoundedByTheWordsLength) {
  const std::string a40(40, 'a');
  const struct {
    std::string word;
    int compound;
  } words[] = {
      {a40, 1},
      {std::string(39, 'a') + "b", 0},
      {"b" + std::string(39, 'a'), 0},
      {std::string(20, 'a') + "b" + std::string(19, 'a'), 0},
      {std::string(22, 'a'), 1},
  };
  for (const char* fixture : {"rule_blowup", "flag_blowup"}) {
    Built built(fixture, kOwnFixtures);
    for (const auto& [word, compound] : words) {
      for (auto& [part, file] : built.files) file.asked = 0;
      EXPECT_EQ(built.compounds->Probe(word), compound) << fixture << ": " << word;
      const int places = static_cast<int>(word.size() * (word.size() + 1) / 2);
      for (const auto& [part, file] : built.files) {
        EXPECT_LE(file.asked, places) << fixture << ": part file " << part << ", " << word;
      }
    }
  }
}

// A part file that cannot be read: no compound is found through it, and
// the checker says so, naming the part file, unless other parts made one.
TEST(CompoundChecker, AnUnreadablePartFileIsAFailureNamingIt) {
  dictfile::CompoundManifest manifest;
  manifest.minLength = 2;
  FakeChecker begin({"foo"}, {"bar"}, "x.begin.lpd");
  FakeChecker end({"bar", "baz"}, {"qux"}, "x.end.lpd");
  CompoundChecker::Parts files;
  files.begin = &begin;
  files.end = &end;
  CompoundChecker checker("x", manifest, files);
  EXPECT_EQ(checker.Probe("foobaz"), WordChecker::kFound);
  EXPECT_EQ(checker.Probe("fooqux"), WordChecker::kFailed);
  EXPECT_EQ(checker.name(), "x.end.lpd");
  EXPECT_EQ(checker.failure(), "Could not read from stream");
  EXPECT_EQ(checker.Probe("barbaz"), WordChecker::kFailed);
  EXPECT_EQ(checker.name(), "x.begin.lpd");
  EXPECT_EQ(checker.Probe("zzzzzz"), WordChecker::kNotFound);
  EXPECT_EQ(checker.name(), "x (compounds)");
  // Whether a word is forbidden cannot be told: no verdict.
  FakeChecker forbidden({}, {"foobaz"}, "x.forbidden.lpd");
  files.forbidden = &forbidden;
  CompoundChecker guarded("x", manifest, files);
  EXPECT_EQ(guarded.Probe("foobaz"), WordChecker::kFailed);
  EXPECT_EQ(guarded.name(), "x.forbidden.lpd");
}

}  // namespace
}  // namespace lexiprobe::checking
