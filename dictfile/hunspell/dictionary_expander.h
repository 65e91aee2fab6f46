#pragma once

#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "dictfile/hunspell/affix_file.h"
#include "dictfile/hunspell/compound_parts.h"
#include "dictfile/hunspell/entry_expander.h"
#include "dictfile/hunspell/form_sink.h"

namespace lexiprobe::hunspell {

// Streams a .dic through its .aff: each entry's forms go to the sink as its
// line is read, so memory does not grow with the number of forms.
class DictionaryExpander {
 public:
  struct Counts {
    std::uint64_t entries = 0;    // .dic lines with a word
    std::uint64_t forms = 0;      // forms given as words (with repeats)
    std::uint64_t withSpace = 0;  // forms left out: a checker never asks them
    std::uint64_t withHyphen = 0;
    std::uint64_t unreachable = 0;  // forms no input reaches through ICONV
    std::uint64_t forbidden = 0;    // distinct forms of FORBIDDENWORD entries
    std::uint64_t parts = 0;        // compound parts given (with repeats)
    std::uint64_t oversized = 0;    // entries skipped: more forms than an entry may make
  };

  // Italian's most prolific entry makes 16,537 forms (its parts included).
  // An entry that makes more is skipped as soon as it passes the limit
  // (FormSink::Oversized), so that no .aff can make a build run on for ever
  // or hold an entry's forms beyond it.
  static constexpr std::uint64_t kMaxFormsPerEntry = 1000000;
  // The forms of the whole list, skipped entries' included: the largest list
  // that installs (Galician) makes 82 M. Past this the list is refused at the
  // line it has reached, rather than expanded for hours into words that could
  // never be stored.
  static constexpr std::uint64_t kMaxForms = 200000000;
  // The distinct forms of FORBIDDENWORD entries, all held while the list is
  // read: Dutch makes 7,911, the most of the installed lists but
  // Hungarian's, whose forbidden entries alone make 14 million. Past this
  // the list is refused at the line reached.
  static constexpr std::uint64_t kMaxForbiddenForms = 1000000;

  // `dic` must outlive the expander; messages name it `name`. With
  // `forbiddenOnly` only FORBIDDENWORD entries are expanded: a quick first
  // pass that gives forbidden() before any form is stored.
  DictionaryExpander(const AffixFile& affixes, std::istream& dic, std::string name, bool forbiddenOnly = false,
                     std::uint64_t maxFormsPerEntry = kMaxFormsPerEntry, std::uint64_t maxForms = kMaxForms,
                     std::uint64_t maxForbiddenForms = kMaxForbiddenForms);

  // Reads .dic lines up to and including the next entry and gives its forms
  // to the sink; false at the end of the file. SourceError names the file
  // and line of a fault.
  bool Next(FormSink& sink);
  void ReadAll(FormSink& sink) {
    while (Next(sink)) {
    }
  }

  std::size_t lineNumber() const { return lineNumber_; }
  const Counts& counts() const { return counts_; }
  // The forms of FORBIDDENWORD entries, in UTF-8 after the output
  // conversion: never stored, and taken out of whatever else is built with
  // them. Complete once Next has returned false.
  const std::set<std::string>& forbidden() const { return forbidden_; }
  // Lines hunspell reads past with a warning (flags that do not decode are
  // taken as hunspell takes them): how many, and the first few, "NAME:LINE: what".
  std::uint64_t warningCount() const { return warningCount_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void Deliver(const std::u32string& form, int affixes, bool forbidden, bool keepsCase, FormSink& sink);
  // Gives the forms of the entry whose stem is `root` to the sink.
  void Expand(const std::u32string& root, const FlagSet& flags, bool forbidden, FormSink& sink);
  // Counts a form of the entry; past the limit it stops the entry's expansion.
  void CountForm();
  // The form as stored: OCONV applied, in UTF-8; false when no checker is
  // ever asked it (reason in `why`).
  bool Stored(const std::u32string& form, std::string& utf8, LeftOut& why) const;
  [[noreturn]] void Fail(const std::string& what) const;

  const AffixFile& affixes_;
  std::istream& dic_;
  std::string name_;
  EntryExpander expander_;
  CompoundPartExpander parts_;
  bool forbiddenOnly_;
  std::uint64_t maxFormsPerEntry_;
  std::uint64_t entryForms_ = 0;
  std::uint64_t maxForms_;
  std::uint64_t allForms_ = 0;
  std::uint64_t maxForbiddenForms_;
  std::size_t lineNumber_ = 0;
  Counts counts_;
  std::set<std::string> forbidden_;
  std::vector<std::string> entryForbidden_;  // the entry's, until it is known not to be oversized
  std::uint64_t warningCount_ = 0;
  std::vector<std::string> warnings_;
  std::string line_;
  std::string utf8_;
};

}  // namespace lexiprobe::hunspell
