/*
 * Opens the part files that belong to a compounding dictionary and wires them into one
 * CompoundSuggester. Open reads the manifest and collects an index for each part file that exists;
 * Over takes ownership of those indexes, wraps them as word sources and sorts them into the places
 * a part may take. The suggester works through raw pointers to these wrappers, so they have to
 * live as long as it does.
 */
#include "suggest/compound_parts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "suggest/dictionary_index.h"
#include "text/native_text.h"

namespace lexiprobe::suggest {

std::unique_ptr<CompoundParts> CompoundParts::Open(const std::string& dictionaryPath) {
  const std::string manifestPath = dictfile::CompoundManifestPath(dictionaryPath);
  std::ifstream in(text::PathFromUtf8(manifestPath), std::ios::binary);
  if (!in) return nullptr;
  const dictfile::CompoundManifest manifest = dictfile::ReadCompoundManifest(in, manifestPath);
  std::map<int, std::unique_ptr<SuggestionIndex>> indexes;
  for (int part : {dictfile::kBeginParts, dictfile::kBeginCapitalParts, dictfile::kMiddleParts, dictfile::kEndParts,
                   dictfile::kEndOfCapitalisedParts}) {
    const std::string path = dictfile::CompoundPartPath(dictionaryPath, part);
    std::error_code ignored;
    // Parts are optional: a file that is absent, or whose check fails, leaves its number out of
    // the map, and `add` in Over passes over it.
    if (!std::filesystem::exists(text::PathFromUtf8(path), ignored)) continue;
    if (auto index = OpenIndexFor(path)) indexes[part] = std::move(index);
  }
  return Over(std::move(indexes), manifest);
}

std::unique_ptr<CompoundParts> CompoundParts::Over(std::map<int, std::unique_ptr<SuggestionIndex>> indexes,
                                                   const dictfile::CompoundManifest& manifest) {
  std::unique_ptr<CompoundParts> parts(new CompoundParts());
  // Moved in before any wrapper is made, so that the wrappers are built on indexes the result
  // itself owns.
  parts->indexes_ = std::move(indexes);
  CompoundSuggester::Places places;
  auto add = [&](std::vector<PartWords*>& place, int part) {
    const auto found = parts->indexes_.find(part);
    if (found == parts->indexes_.end() || !found->second) return;
    parts->words_.push_back(std::make_unique<IndexedPartWords>(*found->second));
    // Each wrapper is a separate heap object, so this pointer stays valid when words_ grows.
    place.push_back(parts->words_.back().get());
  };
  // The parts a word in small letters or a capitalised one is made of; the
  // parts that start with a capital inside a word are left out.
  add(places.begin, dictfile::kBeginParts);
  add(places.beginCapital, dictfile::kBeginCapitalParts);
  add(places.middle, dictfile::kMiddleParts);
  add(places.end, dictfile::kEndParts);
  add(places.end, dictfile::kEndOfCapitalisedParts);
  CompoundSuggester::Rules rules;
  // Raised to 1 before the cast, since a negative length would otherwise become a huge unsigned
  // one.
  rules.minLength = static_cast<std::size_t>(std::max(manifest.minLength, 1));
  rules.maxWords = manifest.maxWords;
  parts->suggester_ = std::make_unique<CompoundSuggester>(std::move(places), rules);
  return parts;
}

}  // namespace lexiprobe::suggest
