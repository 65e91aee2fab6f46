// The compound fixtures of the hunspell expander, built as the build command
// builds them: every part file a word set that answers as the plug-in does.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "checking/compound_checker.h"
#include "dictfile/stored_bytes.h"
#include "dictfile/word_list_formats.h"
#include "text/text_encoding.h"

namespace lexiprobe::checking::testing_fixtures {

inline const std::string kFixtures = LEXIPROBE_HUNSPELL_FIXTURES;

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
  const std::set<std::string>& words() const { return words_; }
  int asked = 0;

 private:
  std::set<std::string> words_;
};

inline std::string Cp1252(const std::string& utf8) {
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  EXPECT_TRUE(text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad));
  return text::ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size()).value();
}

inline std::vector<std::string> Lines(const std::string& path) {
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

  explicit Built(const std::string& name, const std::string& folder = kFixtures) {
    const std::string dic = folder + "/" + name + ".dic";
    std::ifstream in(dic, std::ios::binary);
    const auto source = dictfile::OpenWordList(in, dic, text::Encoding::kUtf8);
    dictfile::ListWord word;
    while (source->Next(word)) {
      if (word.skip != dictfile::SkipReason::kNone) continue;
      files[word.forbidden ? dictfile::kForbiddenWords : word.part].Add(word.bytes);
    }
    manifest = *source->Compounds();
    CompoundChecker::Parts parts = CompoundChecker::Parts::Of(
        [&](int part) -> WordChecker* { return files.count(part) ? &files[part] : nullptr; }, manifest.ruleParts);
    parts.main = &files[dictfile::kMainWords];
    compounds = std::make_unique<CompoundChecker>(name, manifest, parts);
  }
};

}  // namespace lexiprobe::checking::testing_fixtures
