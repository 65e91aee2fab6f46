#include "dictfile/hunspell/dictionary_expander.h"

#include <algorithm>

#include "dictfile/hunspell/dic_line.h"
#include "dictfile/hunspell/source_error.h"
#include "dictfile/hunspell/unicode_text.h"

namespace lexiprobe::hunspell {

namespace {

constexpr std::size_t kMaxLineLength = 65536;
constexpr std::size_t kWarningsKept = 10;

}  // namespace

DictionaryExpander::DictionaryExpander(const AffixFile& affixes, std::istream& dic, std::string name,
                                       bool forbiddenOnly)
    : affixes_(affixes), dic_(dic), name_(std::move(name)), expander_(affixes), forbiddenOnly_(forbiddenOnly) {}

void DictionaryExpander::Fail(const std::string& what) const {
  throw SourceError(name_ + ":" + std::to_string(lineNumber_) + ": " + what);
}

void DictionaryExpander::Deliver(const std::u32string& form, int affixes, bool forbidden, FormSink& sink) {
  const std::u32string* text = &form;
  std::u32string converted;
  if (!affixes_.outputConversion.empty()) {
    converted = affixes_.outputConversion.Apply(form);
    text = &converted;
  }
  utf8_.clear();
  for (char32_t c : *text) AppendUtf8(c, utf8_);
  if (forbidden) {
    forbidden_.insert(utf8_);
    return;
  }
  // Hunspell converts what it is asked with ICONV before looking it up, so
  // a stored form is one whose conversion gives the dictionary's form back
  // (Dutch "bijna" becomes the dictionary's "bĳna"; a dictionary word
  // spelled "ij" is never reached).
  if (!affixes_.inputConversion.empty() && affixes_.inputConversion.Apply(*text) != form) {
    ++counts_.unreachable;
    sink.Left(utf8_, LeftOut::kUnreachable);
  } else if (text->find(U' ') != std::u32string::npos) {
    ++counts_.withSpace;
    sink.Left(utf8_, LeftOut::kSpace);
  } else if (text->find(U'-') != std::u32string::npos) {
    ++counts_.withHyphen;
    sink.Left(utf8_, LeftOut::kHyphen);
  } else {
    ++counts_.forms;
    sink.Word(utf8_, affixes);
  }
}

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
    for (char32_t c : affixes_.ignore) root.erase(std::remove(root.begin(), root.end(), c), root.end());
    // A blank left at the end belongs to the word, as in hunspell, which
    // then never finds it; such words are counted with the spaced ones.
    if (root.empty()) continue;
    if (!affixes_.DecodeFlagField(parts.flags, flags, error)) {
      if (warnings_.size() < kWarningsKept) warnings_.push_back(name_ + ":" + std::to_string(lineNumber_) + ": " + error);
      ++warningCount_;
      flags = affixes_.SalvageFlagField(parts.flags);
    }
    // A forbidden entry's stem and every form made from it are forbidden.
    const bool forbidden = flags.Has(affixes_.forbiddenWord);
    if (forbiddenOnly_ && !forbidden) continue;
    ++counts_.entries;
    if (forbidden) Deliver(root, 0, true, sink);
    expander_.Expand(root, flags,
                     [&](const std::u32string& form, int affixes) { Deliver(form, affixes, forbidden, sink); });
    counts_.forbidden = forbidden_.size();
    return true;
  }
  if (dic_.bad()) throw SourceError(name_ + ": read error");
  if (lineNumber_ == 0) throw SourceError(name_ + ": empty: a .dic starts with its word count");
  return false;
}

}  // namespace lexiprobe::hunspell
