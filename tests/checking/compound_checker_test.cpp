// The compound checker over the parts a build writes, each part file a set
// folded as the plug-in folds it (compound_fixture.h): the words hunspell
// accepts as compounds of each fixture (dictfile/hunspell/fixtures/
// NAME.compounds, held against libhunspell by bench/agreement) are
// compounds, the ones it rejects are not.
#include "checking/compound_checker.h"

#include <gtest/gtest.h>

#include "tests/checking/compound_fixture.h"
#include "tests/support/fixture_names.h"

namespace lexiprobe::checking {
namespace {

using testing_fixtures::Built;
using testing_fixtures::Cp1252;
using testing_fixtures::FoldingChecker;
using testing_fixtures::kFixtures;
using testing_fixtures::Lines;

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

TEST(CompoundChecker, WorkIsBoundedAndShortWordsGetNoAnswer) {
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
  // 39 a's and a b: every split fails, and there are many.
  parts.asked = 0;
  EXPECT_EQ(checker.Probe(std::string(39, 'a') + "b"), 0);
  EXPECT_LE(parts.asked, CompoundChecker::kMaxLookups);
  // No parts at all: nothing is a compound.
  CompoundChecker empty("x", manifest, CompoundChecker::Parts{});
  EXPECT_EQ(empty.Probe("aaaaa"), 0);
}

}  // namespace
}  // namespace lexiprobe::checking
