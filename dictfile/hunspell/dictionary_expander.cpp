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

DictionaryExpander::DictionaryExpander(const AffixFile& affixes) : affixes_(affixes), expander_(affixes) {}

void DictionaryExpander::Deliver(const std::u32string& form, bool forbidden, FormSink& sink) {
  const std::u32string* text = &form;
  std::u32string converted;
  if (!affixes_.outputConversion.empty()) {
    converted = affixes_.outputConversion.Apply(form);
    text = &converted;
  }
  // Hunspell converts what it is asked with ICONV before looking it up, so
  // a stored form is one whose conversion gives the dictionary's form back
  // (Dutch "bijna" becomes the dictionary's "bĳna"; a dictionary word
  // spelled "ij" is never reached).
  if (!forbidden && !affixes_.inputConversion.empty() && affixes_.inputConversion.Apply(*text) != form) {
    ++counts_.unreachable;
    return;
  }
  utf8_.clear();
  for (char32_t c : *text) AppendUtf8(c, utf8_);
  if (forbidden) {
    forbidden_.insert(utf8_);
    return;
  }
  if (text->find(U' ') != std::u32string::npos) {
    ++counts_.withSpace;
  } else if (text->find(U'-') != std::u32string::npos) {
    ++counts_.withHyphen;
  } else {
    ++counts_.forms;
    sink.Word(utf8_);
  }
}

void DictionaryExpander::Read(std::istream& dic, const std::string& name, FormSink& sink) {
  std::string line;
  std::size_t lineNumber = 0;
  auto fail = [&](const std::string& what) {
    throw SourceError(name + ":" + std::to_string(lineNumber) + ": " + what);
  };
  DicLine parts;
  std::u32string root;
  FlagSet flags;
  std::string error;
  while (std::getline(dic, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineLength) fail("line longer than " + std::to_string(kMaxLineLength) + " bytes: not a .dic file");
    if (line.find('\0') != std::string::npos) fail("a NUL byte: a binary file, not a .dic file");
    if (lineNumber == 1) {
      if (!IsCountLine(line)) fail("the first line of a .dic is its word count, here '" + line.substr(0, 40) + "'");
      continue;
    }
    SplitDicLine(line, parts);
    std::size_t bad = 0;
    if (!DecodeCharset(affixes_.charset, parts.word, root, &bad)) {
      fail(std::string("not ") + CharsetName(affixes_.charset) + " at byte " + std::to_string(bad + 1) +
           " (the encoding the .aff's SET names)");
    }
    for (char32_t c : affixes_.ignore) root.erase(std::remove(root.begin(), root.end(), c), root.end());
    // A blank left at the end belongs to the word, as in hunspell, which
    // then never finds it; such words are counted with the spaced ones.
    if (root.empty()) continue;
    if (!affixes_.DecodeFlagField(parts.flags, flags, error)) {
      if (warnings_.size() < kWarningsKept) warnings_.push_back(name + ":" + std::to_string(lineNumber) + ": " + error);
      ++warningCount_;
      flags = affixes_.SalvageFlagField(parts.flags);
    }
    ++counts_.entries;
    // A forbidden entry's stem and every form made from it are forbidden.
    const bool forbidden = flags.Has(affixes_.forbiddenWord);
    if (forbidden) Deliver(root, true, sink);
    expander_.Expand(root, flags, [&](const std::u32string& form) { Deliver(form, forbidden, sink); });
  }
  counts_.forbidden = forbidden_.size();
  if (dic.bad()) throw SourceError(name + ": read error");
  if (lineNumber == 0) throw SourceError(name + ": empty: a .dic starts with its word count");
}

}  // namespace lexiprobe::hunspell
