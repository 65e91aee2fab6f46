// The compound checker over the parts a build writes, each part file a set
// folded as the plug-in folds it: the words hunspell accepts as compounds of
// each fixture (dictfile/hunspell/fixtures/NAME.compounds, held against
// libhunspell by bench/agreement) are compounds, the ones it rejects are not.
#include "checking/compound_checker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "dictfile/stored_bytes.h"
#include "dictfile/word_list_formats.h"
#include "tests/support/fixture_names.h"
#include "text/text_encoding.h"

namespace lexiprobe::checking {
namespace {

const std::string kFixtures = LEXIPROBE_HUNSPELL_FIXTURES;

// A dictionary: the plug-in's answers over a word set.
class FoldingChecker : public WordChecker {
 public:
  void Add(const std::string& cp1252) { words_.insert(dictfile::NormaliseScriptWord(cp1252)); }
  int Probe(std::string_view word) override {
    ++asked;
    if (word.size() < 2) return -1;
    return words_.count(dictfile::NormaliseScriptWord(word)) ? 1 : 0;
  }
  std::string name() const override { return "parts"; }
  int asked = 0;

 private:
  std::set<std::string> words_;
};

std::string Cp1252(const std::string& utf8) {
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  EXPECT_TRUE(text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad));
  return text::ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size()).value();
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// A fixture built as the build command builds it, every file a set.
struct Built {
  std::map<int, FoldingChecker> files;
  dictfile::CompoundManifest manifest;
  std::unique_ptr<CompoundChecker> compounds;

  explicit Built(const std::string& name) {
    const std::string dic = kFixtures + "/" + name + ".dic";
    std::ifstream in(dic, std::ios::binary);
    const auto source = dictfile::OpenWordList(in, dic, text::Encoding::kUtf8);
    dictfile::ListWord word;
    while (source->Next(word)) {
      if (word.skip != dictfile::SkipReason::kNone) continue;
      files[word.forbidden ? dictfile::kForbiddenWords : word.part].Add(word.bytes);
    }
    manifest = *source->Compounds();
    CompoundChecker::Parts parts;
    auto file = [&](int part) { return files.count(part) ? &files[part] : nullptr; };
    parts.begin = file(dictfile::kBeginParts);
    parts.beginCapital = file(dictfile::kBeginCapitalParts);
    parts.middle = file(dictfile::kMiddleParts);
    parts.middleCapital = file(dictfile::kMiddleCapitalParts);
    parts.end = file(dictfile::kEndParts);
    parts.endCapital = file(dictfile::kEndCapitalParts);
    parts.endOfCapitalised = file(dictfile::kEndOfCapitalisedParts);
    parts.forbidden = file(dictfile::kForbiddenWords);
    parts.main = &files[dictfile::kMainWords];
    for (int rule = 0; rule < manifest.ruleParts; ++rule) parts.rules.push_back(file(dictfile::kRuleParts + rule));
    compounds = std::make_unique<CompoundChecker>(name, manifest, parts);
  }
};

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
