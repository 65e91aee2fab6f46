// Suggestions that are compounds, over the hunspell expander's compound
// fixtures built as the build command builds them (compound_fixture.h): the
// part files' indexes searched for the parts, every suggestion checked by
// the compound checker, as a session checks it, before it is offered.
#include <gtest/gtest.h>

#include <algorithm>

#include "suggest/compound_parts.h"
#include "suggest/index_builder.h"
#include "suggest/suggester.h"
#include "tests/checking/compound_fixture.h"
#include "text/text_encoding.h"

namespace lexiprobe::checking {
namespace {

using testing_fixtures::Built;
using testing_fixtures::FoldingChecker;

// Holds what the fixture's main words or its compound checker take; records
// every compound it turned down.
class FixtureVerifier : public suggest::WordVerifier {
 public:
  // Keeps a reference to `built`, which must outlive the verifier. It cannot be const, because
  // `files[...]` may insert and `Probe` counts what it is asked.
  explicit FixtureVerifier(Built& built) : built_(built) {}
  // Main words are tried first and return at once, so `refused` gets only what neither the main
  // words nor the compound checker take. Only an answer of 1 counts as held: -1, given for a word
  // too short to judge, is a refusal like 0.
  bool Holds(std::string_view cp1252Word) override {
    if (built_.files[dictfile::kMainWords].Probe(cp1252Word) == 1) return true;
    const bool compound = built_.compounds->Probe(cp1252Word) == 1;
    // Recorded in UTF-8 so that a test can look for its own literal: the ü of "Haustür" is one
    // byte in Windows-1252 and two here.
    if (!compound) refused.push_back(text::Cp1252ToUtf8(cp1252Word));
    return compound;
  }
  std::vector<std::string> refused;

 private:
  Built& built_;
};

// The set already holds each word in the normalised form `FoldingChecker::Add` stored, once and in
// byte order, so the words go to the writer unchanged.
std::unique_ptr<suggest::SuggestionIndex> IndexOf(const FoldingChecker& file) {
  suggest::IndexWriter writer;
  for (const std::string& stored : file.words()) writer.Add(stored, 0);
  return suggest::SuggestionIndex::FromImage(writer.Build(suggest::DictionaryStamp{}));
}

// The fixture's main words and compounds as a session suggests them.
struct Suggestions {
  // Builds from the fixture outward: the indexes need the filled part files, and the suggester
  // needs the verifier and both kinds of index.
  explicit Suggestions(const std::string& name) : built(name), verifier(built) {
    mainIndex = IndexOf(built.files[dictfile::kMainWords]);
    std::map<int, std::unique_ptr<suggest::SuggestionIndex>> indexes;
    for (const auto& [part, file] : built.files) {
      // The main words have their own index, added below as a plain source; the other files are
      // keyed by part number, as `Built` filed them.
      if (part != dictfile::kMainWords) indexes[part] = IndexOf(file);
    }
    parts = suggest::CompoundParts::Over(std::move(indexes), built.manifest);
    suggester = std::make_unique<suggest::Suggester>(verifier);
    suggester->AddSource(*mainIndex);
    suggester->AddCompounds(parts->suggester());
  }
  // Takes and returns UTF-8 while the suggester works on code points. The order of the suggestions
  // is kept, so the front of the result is the one offered first.
  std::vector<std::string> For(const std::string& utf8) {
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    EXPECT_TRUE(text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad));
    std::vector<std::string> out;
    for (const std::u32string& s : suggester->Suggest(codePoints.data(), codePoints.data() + codePoints.size())) {
      out.push_back(text::EncodeText(s.data(), s.data() + s.size(), text::Encoding::kUtf8));
    }
    return out;
  }

  // The order of these members matters: `verifier` refers to `built`, so `built` is made first.
  // Destruction runs backwards, so the suggester goes before the indexes and the verifier it was
  // given.
  Built built;
  FixtureVerifier verifier;
  std::unique_ptr<suggest::SuggestionIndex> mainIndex;
  std::unique_ptr<suggest::CompoundParts> parts;
  std::unique_ptr<suggest::Suggester> suggester;
};

// Being offered is not enough here: the right compound must come first. In "Handbucsheite" the h
// of "buch" and the s of "seite" have changed places, so the slip lies in neither part alone.
TEST(CompoundSuggestions, PutRightASlipInAnyPart) {
  struct Case {
    const char* fixture;
    const char* misspelled;
    const char* first;  // the suggestion that comes first
    const char* why;
  };
  const Case cases[] = {
      {"compound_places", "Hamdbuchseite", "Handbuchseite", "a key next to the right one in the first part"},
      {"compound_places", "Handbucjseite", "Handbuchseite", "in a middle part"},
      {"compound_places", "Handbuchseiet", "Handbuchseite", "the last part's letters swapped"},
      {"compound_places", "Handbucsheite", "Handbuchseite", "letters swapped across the joint"},
      {"compound_places", "Handbuchsseite", "Handbuchseite", "a letter too many at the joint"},
      {"compound_places", "Handbuceite", "Handbuchseite", "a letter at each side of the joint"},
      {"compound_places", "hamdseite", "Handseite", "a part that starts with a capital keeps it"},
      {"compound_flag", "footbsll", "football", "in the last part"},
      {"compound_flag", "armsbsll", "armsball", "with a joint's s, from the first part's form"},
      {"compound_flag", "footballfooy", "footballfoot", "three parts"},
  };
  for (const Case& c : cases) {
    Suggestions suggestions(c.fixture);
    const std::vector<std::string> got = suggestions.For(c.misspelled);
    // Must stop the test when nothing is offered, since `front()` on an empty vector is undefined.
    ASSERT_FALSE(got.empty()) << c.misspelled << ": " << c.why;
    EXPECT_EQ(got.front(), c.first) << c.misspelled << ": " << c.why;
  }
}

// The forbidden compound may stand nowhere in the list, not just not first. An empty list passes
// too, so the end of the test shows separately that the search reaches such a compound.
TEST(CompoundSuggestions, OfferNoCompoundTheRulesForbid) {
  struct Case {
    const char* fixture;
    const char* misspelled;
    const char* forbidden;
    const char* why;
  };
  const Case cases[] = {
      {"compound_places", "Haustüe", "Haustür", "a forbidden word"},
      {"compound_places", "Hausseite", "Haustür", "a forbidden word, further off"},
      {"compound_places", "Handbuchbuxh", "Handbuchbuch", "a middle part that may not end one"},
      {"compound_places", "HandSeitw", "HandSeite", "a capital at the joint"},
      {"compound_flag", "ballbsll", "ballball", "the same part twice in a row"},
      {"compound_flag", "upbsll", "upball", "a part shorter than the least"},
  };
  for (const Case& c : cases) {
    Suggestions suggestions(c.fixture);
    const std::vector<std::string> got = suggestions.For(c.misspelled);
    EXPECT_EQ(std::find(got.begin(), got.end(), c.forbidden), got.end()) << c.misspelled << ": " << c.why;
  }
  // The search does find such compounds: the checker turns them down.
  Suggestions suggestions("compound_places");
  // The returned list is not needed: the call is made for what the verifier records in `refused`
  // while the suggester asks it about "Haustür".
  suggestions.For("Haustüe");
  const auto& refused = suggestions.verifier.refused;
  EXPECT_NE(std::find(refused.begin(), refused.end(), "Haustür"), refused.end());
}

}  // namespace
}  // namespace lexiprobe::checking
