#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "dictfile/hunspell/affix_file.h"
#include "dictfile/hunspell/compound_parts.h"
#include "dictfile/hunspell/dictionary_expander.h"
#include "tests/support/fixture_names.h"

namespace lexiprobe::hunspell {
namespace {

const std::string kFixtures = LEXIPROBE_HUNSPELL_FIXTURES;

std::set<std::string> Lines(const std::string& path) {
  std::set<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.insert(line);
  }
  return lines;
}

struct Collect : FormSink {
  std::set<std::string> forms;
  std::set<std::string> parts;  // "PLACE form", as NAME.parts lists them
  void Word(std::string_view form, int) override { forms.emplace(form); }
  void Part(std::string_view form, unsigned positions) override {
    const std::pair<unsigned, const char*> places[] = {{kCompoundBegin, "begin"},
                                                       {kCompoundMiddle, "middle"},
                                                       {kCompoundEnd, "end"},
                                                       {kCompoundCapitalisedEnd, "end-of-capitalised"}};
    for (const auto& [bit, place] : places) {
      if (positions & bit) parts.insert(std::string(place) + " " + std::string(form));
    }
  }
  void RulePart(std::string_view form, std::size_t ruleFlag) override {
    parts.insert("rule-" + std::to_string(ruleFlag) + " " + std::string(form));
  }
};

struct Expansion {
  std::set<std::string> forms;
  std::set<std::string> parts;
  std::set<std::string> forbidden;
  DictionaryExpander::Counts counts;
};

Expansion Expand(const std::string& name) {
  std::ifstream aff(kFixtures + "/" + name + ".aff", std::ios::binary);
  std::ifstream dic(kFixtures + "/" + name + ".dic", std::ios::binary);
  EXPECT_TRUE(aff && dic) << name;
  const AffixFile affixes = ReadAffixFile(aff, name + ".aff");
  DictionaryExpander expander(affixes, dic, name + ".dic");
  Collect sink;
  expander.ReadAll(sink);
  // As a build does: forbidden forms come out of whatever else made them.
  for (const std::string& form : expander.forbidden()) sink.forms.erase(form);
  return {sink.forms, sink.parts, expander.forbidden(), expander.counts()};
}

std::string ParamName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

class Fixture : public ::testing::TestWithParam<std::string> {};

// The forms are exactly NAME.good, none of NAME.bad (hunspell rejects them)
// or NAME.left (hunspell accepts them, but a checker never asks them), and
// the forbidden forms exactly NAME.forbidden.
TEST_P(Fixture, ExpandsToTheFormsHunspellAccepts) {
  const std::string name = GetParam();
  const Expansion got = Expand(name);
  EXPECT_EQ(got.forms, Lines(kFixtures + "/" + name + ".good"));
  for (const char* list : {".bad", ".left"}) {
    for (const std::string& bad : Lines(kFixtures + "/" + name + list)) EXPECT_EQ(got.forms.count(bad), 0u) << bad;
  }
  EXPECT_EQ(got.forbidden, Lines(kFixtures + "/" + name + ".forbidden"));
}

// Every fixture of the folder: each NAME.aff, with its NAME.dic.
INSTANTIATE_TEST_SUITE_P(Features, Fixture, ::testing::ValuesIn(lexiprobe::testing::FixtureNames(kFixtures, ".aff")),
                         ParamName);

class CompoundFixture : public ::testing::TestWithParam<std::string> {};

// The parts of each place are exactly NAME.parts (an empty one: a fixture
// that must give none): the words hunspell accepts as compounds of them
// (NAME.compounds) are held against it in tests/checking, through the
// compound checker.
TEST_P(CompoundFixture, GivesThePartsOfEachPlace) {
  const std::string name = GetParam();
  EXPECT_EQ(Expand(name).parts, Lines(kFixtures + "/" + name + ".parts"));
}

INSTANTIATE_TEST_SUITE_P(Compounds, CompoundFixture,
                         ::testing::ValuesIn(lexiprobe::testing::FixtureNames(kFixtures, ".parts")), ParamName);

TEST(Fixture, CountsWhatIsLeftOut) {
  const Expansion conversion = Expand("conversion");
  EXPECT_EQ(conversion.counts.unreachable, 1u);  // wijs: hunspell looks up wĳs
  const Expansion leftOut = Expand("left_out");
  EXPECT_EQ(leftOut.counts.withSpace, 2u);   // "ad hoc", and "lic. " whose blank hunspell keeps
  EXPECT_EQ(leftOut.counts.withHyphen, 3u);  // e-mail, e-mails, ex-boss
  EXPECT_EQ(leftOut.counts.entries, 4u);
  const Expansion forbidden = Expand("forbidden");
  EXPECT_EQ(forbidden.counts.forbidden, 3u);
}

}  // namespace
}  // namespace lexiprobe::hunspell
