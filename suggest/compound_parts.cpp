#include "suggest/compound_parts.h"

#include <filesystem>
#include <fstream>

#include "dictfile/compound_manifest.h"
#include "suggest/dictionary_index.h"
#include "text/native_text.h"

namespace lexiprobe::suggest {

PartWords* CompoundParts::OpenPart(const std::string& dictionaryPath, int part) {
  const std::string path = dictfile::CompoundPartPath(dictionaryPath, part);
  std::error_code ignored;
  if (!std::filesystem::exists(text::PathFromUtf8(path), ignored)) return nullptr;
  auto index = OpenIndexFor(path);
  if (!index) return nullptr;
  indexes_.push_back(std::move(index));
  words_.push_back(std::make_unique<IndexedPartWords>(*indexes_.back()));
  return words_.back().get();
}

std::unique_ptr<CompoundParts> CompoundParts::Open(const std::string& dictionaryPath) {
  const std::string manifestPath = dictfile::CompoundManifestPath(dictionaryPath);
  std::ifstream in(text::PathFromUtf8(manifestPath), std::ios::binary);
  if (!in) return nullptr;
  const dictfile::CompoundManifest manifest = dictfile::ReadCompoundManifest(in, manifestPath);
  std::unique_ptr<CompoundParts> parts(new CompoundParts());
  CompoundSuggester::Places places;
  auto add = [&](std::vector<PartWords*>& place, int part) {
    if (PartWords* words = parts->OpenPart(dictionaryPath, part)) place.push_back(words);
  };
  // The parts a word in small letters or capitalised is made of; parts that
  // start with a capital inside a word are left out.
  add(places.begin, dictfile::kBeginParts);
  add(places.beginCapital, dictfile::kBeginCapitalParts);
  add(places.middle, dictfile::kMiddleParts);
  add(places.end, dictfile::kEndParts);
  add(places.end, dictfile::kEndOfCapitalisedParts);
  CompoundSuggester::Rules rules;
  rules.minLength = static_cast<std::size_t>(std::max(manifest.minLength, 1));
  rules.maxWords = manifest.maxWords;
  parts->suggester_ = std::make_unique<CompoundSuggester>(std::move(places), rules);
  return parts;
}

}  // namespace lexiprobe::suggest
