/*
 * Reads a .dic stream entry by entry and hands the resulting words and compound parts to a sink.
 * Next reads lines until one yields an entry, then Expand sends the stem through the affix
 * expander and, where compounds are allowed, the part expander. Stored converts each form into the
 * shared buffer utf8_ and decides whether a dictionary can hold it. Forbidden forms are collected
 * apart instead of going to the sink. Text that cannot be read ends the run with a SourceError,
 * while an entry with too many forms is only given up.
 */
#include "dictfile/hunspell/dictionary_expander.h"

#include <algorithm>

#include "dictfile/hunspell/dic_line.h"
#include "dictfile/hunspell/source_error.h"
#include "dictfile/hunspell/unicode_text.h"

namespace lexiprobe::hunspell {

namespace {

constexpr std::size_t kMaxLineLength = 65536;
constexpr std::size_t kWarningsKept = 10;

// Thrown from within an entry's expansion once it passes the limit.
struct EntryOversized {};

}  // namespace

DictionaryExpander::DictionaryExpander(const AffixFile& affixes, std::istream& dic, std::string name,
                                       bool forbiddenOnly, std::uint64_t maxFormsPerEntry, std::uint64_t maxForms,
                                       std::uint64_t maxForbiddenForms)
    : affixes_(affixes),
      dic_(dic),
      name_(std::move(name)),
      expander_(affixes),
      parts_(affixes),
      forbiddenOnly_(forbiddenOnly),
      maxFormsPerEntry_(maxFormsPerEntry),
      maxForms_(maxForms),
      maxForbiddenForms_(maxForbiddenForms) {}

void DictionaryExpander::Fail(const std::string& what) const {
  throw SourceError(name_ + ":" + std::to_string(lineNumber_) + ": " + what);
}

// `utf8` is filled even when the result is false, because Deliver records forbidden forms and
// reports left-out ones by that text. `why` is set only on false, by the first test that fails: a
// form with both a space and a hyphen gives kSpace.
bool DictionaryExpander::Stored(const std::u32string& form, std::string& utf8, LeftOut& why) const {
  const std::u32string* text = &form;
  std::u32string converted;
  if (!affixes_.outputConversion.empty()) {
    converted = affixes_.outputConversion.Apply(form);
    text = &converted;
  }
  utf8.clear();
  for (char32_t c : *text) AppendUtf8(c, utf8);
  // Hunspell converts what it is asked with ICONV before looking it up, so
  // a stored form is one whose conversion gives the dictionary's form back
  // (Dutch "bijna" becomes the dictionary's "bĳna"; a dictionary word
  // spelled "ij" is never reached).
  if (!affixes_.inputConversion.empty() && affixes_.inputConversion.Apply(*text) != form) {
    why = LeftOut::kUnreachable;
    return false;
  }
  if (text->find(U' ') != std::u32string::npos) {
    why = LeftOut::kSpace;
    return false;
  }
  if (text->find(U'-') != std::u32string::npos) {
    why = LeftOut::kHyphen;
    return false;
  }
  return true;
}

// Both limits are inclusive: with maxForms_ at 3 the fourth form fails. Passing the total stops
// the run, passing the entry's limit gives up that entry only. The forms of such an entry stay in
// the total.
void DictionaryExpander::CountForm() {
  if (++allForms_ > maxForms_) {
    Fail("the affixes make more than " + std::to_string(maxForms_) +
         " forms by this line, far more than a dictionary can store (a slot holds at most 65535 words)");
  }
  if (++entryForms_ > maxFormsPerEntry_) throw EntryOversized{};
}

void DictionaryExpander::Deliver(const std::u32string& form, int affixes, bool forbidden, bool keepsCase,
                                 FormSink& sink) {
  // Counted before conversion, so forms that turn out not to be storable use up the limits too.
  CountForm();
  LeftOut why = LeftOut::kSpace;
  const bool stored = Stored(form, utf8_, why);
  // Recorded whether storable or not, and held back until the entry has finished within its limit.
  if (forbidden) {
    entryForbidden_.push_back(utf8_);
    return;
  }
  if (stored) {
    ++counts_.forms;
    if (keepsCase) {
      sink.CaseKeptWord(utf8_, affixes);
    } else {
      sink.Word(utf8_, affixes);
    }
    return;
  }
  switch (why) {
    case LeftOut::kUnreachable: ++counts_.unreachable; break;
    case LeftOut::kSpace: ++counts_.withSpace; break;
    case LeftOut::kHyphen: ++counts_.withHyphen; break;
  }
  sink.Left(utf8_, why);
}

// True after one entry, expanded or oversized; false at the end of the stream. Lines that are
// passed over do not return.
bool DictionaryExpander::Next(FormSink& sink) {
  DicLine parts;
  std::u32string root;
  FlagSet flags;
  std::string error;
  while (std::getline(dic_, line_)) {
    ++lineNumber_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (line_.size() > kMaxLineLength) {
      Fail("line longer than " + std::to_string(kMaxLineLength) + " bytes: not a .dic file");
    }
    if (line_.find('\0') != std::string::npos) Fail("a NUL byte: a binary file, not a .dic file");
    if (lineNumber_ == 1) {
      if (!IsCountLine(line_)) Fail("the first line of a .dic is its word count, here '" + line_.substr(0, 40) + "'");
      continue;
    }
    SplitDicLine(line_, parts);
    std::size_t bad = 0;
    if (!DecodeCharset(affixes_.charset, parts.word, root, &bad)) {
      Fail(std::string("not ") + CharsetName(affixes_.charset) + " at byte " + std::to_string(bad + 1) +
           " (the encoding the .aff's SET names)");
    }
    // Ignored characters go before any affix is tried, so rule conditions see the shortened stem.
    for (char32_t c : affixes_.ignore) root.erase(std::remove(root.begin(), root.end(), c), root.end());
    // A blank left at the end belongs to the word, as in hunspell, which
    // then never finds it; such words are counted with the spaced ones.
    if (root.empty()) continue;
    if (!affixes_.DecodeFlagField(parts.flags, flags, error)) {
      if (warnings_.size() < kWarningsKept)
        warnings_.push_back(name_ + ":" + std::to_string(lineNumber_) + ": " + error);
      // Counts past the texts kept: 12 undecodable fields leave 10 warnings and a count of 12.
      ++warningCount_;
      flags = affixes_.SalvageFlagField(parts.flags);
    }
    // A forbidden entry's stem and every form made from it are forbidden.
    const bool forbidden = flags.Has(affixes_.forbiddenWord);
    if (forbiddenOnly_ && !forbidden) continue;
    ++counts_.entries;
    entryForms_ = 0;
    entryForbidden_.clear();
    // Copied after the entry was counted, so restoring it keeps an oversized entry in `entries`
    // but takes back its forms and parts.
    const Counts before = counts_;
    try {
      Expand(root, flags, forbidden, sink);
    } catch (const EntryOversized&) {
      // None of its forms is given: nor are they counted.
      counts_ = before;
      ++counts_.oversized;
      utf8_.clear();
      for (char32_t c : root) AppendUtf8(c, utf8_);
      // Deliver passes words on at once, so the sink may already have received some from this
      // entry.
      sink.Oversized(utf8_);
      return true;
    }
    // An oversized entry has returned by now, so its forbidden forms never get here.
    forbidden_.insert(entryForbidden_.begin(), entryForbidden_.end());
    counts_.forbidden = forbidden_.size();
    if (counts_.forbidden > maxForbiddenForms_) {
      Fail("the FORBIDDENWORD entries make more than " + std::to_string(maxForbiddenForms_) +
           " forms by this line, far more than a build keeps out of a dictionary");
    }
    return true;
  }
  // getline stops on a read error just as at the end; without this test a file cut short would
  // pass as complete.
  if (dic_.bad()) throw SourceError(name_ + ": read error");
  if (lineNumber_ == 0) throw SourceError(name_ + ": empty: a .dic starts with its word count");
  return false;
}

void DictionaryExpander::Expand(const std::u32string& root, const FlagSet& flags, bool forbidden, FormSink& sink) {
  const bool keepsCase = flags.Has(affixes_.keepCase);
  // The stem is forbidden whatever the affix expander makes of it.
  if (forbidden) Deliver(root, 0, true, false, sink);
  expander_.Expand(root, flags, [&](const std::u32string& form, int affixes) {
    Deliver(form, affixes, forbidden, keepsCase, sink);
  });
  if (affixes_.AllowsCompounds() && !forbiddenOnly_) {
    LeftOut why = LeftOut::kSpace;
    parts_.Expand(root, flags, [&](const std::u32string& form, unsigned positions) {
      // Parts draw on the same two limits as words, but one that cannot be stored is dropped
      // without being reported or counted as left out.
      CountForm();
      if (!Stored(form, utf8_, why)) return;
      ++counts_.parts;
      sink.Part(utf8_, positions);
      // A CHECKCOMPOUNDPATTERN flag holds for the part whatever affix it has.
      const auto& ruleFlags = parts_.RuleFlags();
      for (std::size_t i = 0; i < ruleFlags.size(); ++i) {
        // COMPOUNDRULE indices are left to ExpandRuleParts, since those parts have to be bare
        // stems.
        if (parts_.IsPatternFlag(i) && flags.Has(ruleFlags[i])) sink.RulePart(utf8_, i);
      }
      // Without a suffix, as hunspell tells it: the part ends with its stem.
      const bool unsuffixed =
          form.size() >= root.size() && form.compare(form.size() - root.size(), root.size(), root) == 0;
      const auto& unsuffixedFlags = parts_.UnsuffixedFlags();
      // For the root "foot", "barefoot" ends with it and counts as unsuffixed, while "foots" ends
      // in "oots" and does not.
      for (std::size_t i = 0; unsuffixed && i < unsuffixedFlags.size(); ++i) {
        if (unsuffixedFlags[i] == kNoFlag || flags.Has(unsuffixedFlags[i])) {
          sink.RulePart(utf8_, parts_.UnsuffixedIndexOf(unsuffixedFlags[i]));
        }
      }
    });
    parts_.ExpandRuleParts(root, flags, [&](const std::u32string& form, std::size_t ruleFlag) {
      if (!Stored(form, utf8_, why)) return;
      ++counts_.parts;
      sink.RulePart(utf8_, ruleFlag);
    });
  }
}

}  // namespace lexiprobe::hunspell
