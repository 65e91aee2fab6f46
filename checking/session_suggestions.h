#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_stamp.h"
#include "suggest/dictionary_index.h"
#include "suggest/keyboard_layout.h"
#include "suggest/suggester.h"
#include "text/text_encoding.h"

namespace lexiprobe::minihost {
class ReadOnlyFile;
}

namespace lexiprobe::suggest {
class CompoundParts;
}  // namespace lexiprobe::suggest

namespace lexiprobe::checking {

class LoadedDictionaries;
class SpellChecker;

// Suggestions for the words a session finds misspelled, from the indexes of
// its dictionaries, its personal list and the words taken in it. A word is
// offered only when the session's checker finds it or has taken it; a word
// its dictionaries hold in another case only is offered in that case first.
class SessionSuggestions : private suggest::WordVerifier {
 public:
  // `personalIndex`: the personal list's words, made while its dictionary
  // was still on disk; null without one. `compounds`: compounds of the
  // dictionaries' parts are suggested too (the checker takes them). The
  // dictionaries' indexes are opened at the first word that needs them.
  // `casings`: the dictionaries, for the casings they allow (may be null).
  // `dataFolder`: the user's, where an index made for a dictionary without
  // one is kept for later sessions (none when empty). `keyboard`: the one
  // whose neighbouring keys slips are taken on.
  SessionSuggestions(SpellChecker& checker, std::vector<std::string> dictionaryPaths,
                     std::unique_ptr<suggest::SuggestionIndex> personalIndex, bool compounds,
                     LoadedDictionaries* casings = nullptr, std::string dataFolder = "",
                     suggest::Keyboard keyboard = suggest::Keyboard::kQwerty);
  ~SessionSuggestions() override;
  SessionSuggestions(const SessionSuggestions&) = delete;
  SessionSuggestions& operator=(const SessionSuggestions&) = delete;

  // Best first.
  std::vector<std::u32string> Suggest(const std::vector<char32_t>& word);
  // The same for a word as given (in `encoding`): composed and turned into
  // Windows-1252 as the plug-in is asked it; none when it cannot be.
  std::vector<std::u32string> SuggestText(std::string_view text, text::Encoding encoding);
  // A word taken in this session, so that it can be suggested too.
  void Learn(const std::string& cp1252Word);
  // Closes the indexes when a dictionary was replaced or written, or its
  // index written, cut short or replaced, since they were opened: new ones
  // are opened at the next suggestion. (Each index is held in memory, so
  // until then it answers as it was.)
  void CloseChangedIndexes();
  // One line for each dictionary that had no usable index, so that its
  // suggestions were made from its own words: what to run to make one.
  // None for the dictionaries named in `except`.
  std::vector<std::string> Notes(const std::vector<std::string>& except) const;

 private:
  bool Holds(std::string_view cp1252Word) override;
  void Open();
  std::unique_ptr<suggest::SuggestionIndex> IndexOf(std::size_t dictionary, suggest::IndexOrigin* origin);

  // Each dictionary's file, held open from the session's start (or from
  // when it was last replaced), as the plug-in holds it: a dictionary moved
  // or deleted during the session still gives its words for suggestions.
  // With it, its index file as it was when the index was read (all zero
  // when there was none).
  struct Held {
    std::string path;
    std::unique_ptr<minihost::ReadOnlyFile> file;  // null when it could not be opened
    platform::FileStamp indexStamp;
  };
  SpellChecker& checker_;
  LoadedDictionaries* casings_;
  std::vector<Held> dictionaries_;
  std::unique_ptr<suggest::SuggestionIndex> personalIndex_;
  std::vector<std::string> learned_;
  std::vector<std::unique_ptr<suggest::SuggestionIndex>> indexes_;
  std::string dataFolder_;
  // The dictionaries whose index was made from their words, in this
  // session or kept from an earlier one, with where it is kept (empty: in
  // memory alone).
  struct StandIn {
    std::string dictionary;
    std::string kept;
  };
  std::vector<StandIn> standIns_;
  bool compounds_;
  suggest::Keyboard keyboard_;
  std::vector<std::unique_ptr<suggest::CompoundParts>> compoundParts_;
  std::unique_ptr<suggest::Suggester> suggester_;  // over indexes_ and compoundParts_
};

}  // namespace lexiprobe::checking
