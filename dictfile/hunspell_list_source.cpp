// hunspell dictionaries: L.dic is read through L.aff beside it (or the .aff
// that --aff names) and gives every form hunspell accepts as a word on its
// own, streamed entry by entry (dictfile/hunspell). Forms a checker is never
// asked come as left out. The forms of FORBIDDENWORD entries come first,
// marked forbidden, found by a quick pass over the .dic (held in memory for
// it), so that the build keeps them out of every form that follows. Without an
// .aff a .dic whose entries carry flags is refused, since its stems alone
// would miss most of the language's words; --stems-only reads it so on
// purpose. An .aff given as a list is refused.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "dictfile/binary_input.h"
#include "dictfile/hunspell/affix_file.h"
#include "dictfile/hunspell/compound_parts.h"
#include "dictfile/hunspell/dic_line.h"
#include "dictfile/hunspell/dictionary_expander.h"
#include "dictfile/hunspell/source_error.h"
#include "dictfile/word_list_formats.h"
#include "dictfile/word_list_source.h"
#include "text/cp1252_case.h"
#include "text/input_error.h"
#include "text/line_reader.h"
#include "text/native_text.h"
#include "text/text_encoding.h"

namespace lexiprobe::dictfile {

namespace {

bool EndsWithNoCase(const std::string& path, const char* ending) {
  const std::size_t n = std::strlen(ending);
  if (path.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = path[path.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ending[i]) return false;
  }
  return true;
}

// L.dic's L.aff, in the same case as the .dic's ending.
std::string AffixesBeside(const std::string& dic) {
  if (!EndsWithNoCase(dic, ".dic")) return dic + ".aff";
  const bool upper = dic[dic.size() - 3] == 'D';
  return dic.substr(0, dic.size() - 3) + (upper ? "AFF" : "aff");
}

bool Exists(const std::string& path) {
  std::ifstream in(text::PathFromUtf8(path), std::ios::binary);
  return static_cast<bool>(in);
}

hunspell::Charset CharsetOf(text::Encoding encoding, const std::string& name) {
  switch (encoding) {
    case text::Encoding::kUtf8: return hunspell::Charset::kUtf8;
    case text::Encoding::kCp1252: return hunspell::Charset::kWindows1252;
    case text::Encoding::kLatin1: return hunspell::Charset::kIso8859_1;
    case text::Encoding::kMacRoman: break;
  }
  throw text::InputError(name + ": a .dic read without its .aff is taken in utf-8, cp1252 or latin1, not " +
                         text::EncodingName(encoding));
}

// The largest .dic hunspell's dictionaries have is tens of megabytes, and
// none holds a NUL: past either it is no .dic (a device, a binary file given
// by mistake), and reading on would take all memory or never end.
constexpr std::size_t kMaxDicBytes = 512u << 20;

// The Windows-1252 byte of a form of one character.
std::optional<std::string> OneByteOf(std::string_view utf8) {
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  if (!text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad) || codePoints.size() != 1) return std::nullopt;
  return text::ToScriptBytes(codePoints.data(), codePoints.data() + 1);
}

SkipReason ReasonOf(hunspell::LeftOut why) {
  switch (why) {
    case hunspell::LeftOut::kSpace: return SkipReason::kWithSpace;
    case hunspell::LeftOut::kHyphen: return SkipReason::kWithHyphen;
    case hunspell::LeftOut::kUnreachable: return SkipReason::kUnreachable;
  }
  return SkipReason::kWithSpace;
}

// How the .aff lets parts join, in the terms the checker reads; InputError
// naming `affixPath` for what no manifest can hold.
CompoundManifest ManifestOf(const hunspell::AffixFile& a, const std::string& affixPath, std::size_t& skippedPatterns) {
  CompoundManifest m;
  auto count = [&](int value, int most, const char* what) {
    if (value < 0 || value > most) {
      throw text::InputError(affixPath + ": " + what + " " + std::to_string(value) + ": more than " +
                             std::to_string(most));
    }
    return value;
  };
  m.minLength = count(a.compoundMin, kMaxManifestCount, "COMPOUNDMIN");
  m.maxWords = count(a.compoundWordMax, kMaxManifestCount, "COMPOUNDWORDMAX");
  m.checkDuplicates = a.checkCompoundDup;
  m.checkCase = a.checkCompoundCase;
  m.checkTriple = a.checkCompoundTriple;
  auto bytes = [](const std::u32string& text) { return text::ToScriptBytes(text.data(), text.data() + text.size()); };
  const hunspell::CompoundPartExpander parts(a);
  for (const hunspell::CompoundPattern& p : a.compoundPatterns) {
    // The joint is forbidden, and with a replacement it may be written so
    // (a simplified compound). An end of "0" is a part without a suffix,
    // held as a rule part of its own.
    auto first = bytes(p.end), second = bytes(p.begin);
    const bool flagged = p.endFlag != hunspell::kNoFlag || p.beginFlag != hunspell::kNoFlag || p.endUnsuffixed;
    if (!first || !second || (!flagged && (first->empty() || second->empty()))) {
      ++skippedPatterns;
      continue;
    }
    auto part = [&](hunspell::Flag flag) {
      return flag == hunspell::kNoFlag ? -1 : static_cast<int>(parts.IndexOf(flag));
    };
    const int endPart = p.endUnsuffixed ? static_cast<int>(parts.UnsuffixedIndexOf(p.endFlag)) : part(p.endFlag);
    const CompoundManifest::FlaggedJoint joint{*first, endPart, *second, part(p.beginFlag)};
    // With a replacement, the joint may also be written so.
    if (auto replacement = bytes(p.replacement); replacement && !replacement->empty()) {
      m.simplifiedJoints.push_back({joint, *replacement});
    }
    if (!flagged) {
      m.forbiddenJoints.emplace_back(*first, *second);
    } else {
      m.flaggedJoints.push_back(joint);
    }
  }
  if (a.checkCompoundRep) {
    for (const auto& [from, to] : a.replacements) {
      auto first = bytes(from), second = bytes(to);
      // A replacement with a space makes two words, never one.
      if (!first || !second || first->find(' ') != std::string::npos || second->find(' ') != std::string::npos ||
          second->empty()) {
        continue;
      }
      m.replacements.emplace_back(*first, *second);
    }
  }
  const auto& flags = parts.RuleFlags();
  if (parts.RulePartCount() > static_cast<std::size_t>(kMaxRuleParts)) {
    throw text::InputError(affixPath + ": COMPOUNDRULE and CHECKCOMPOUNDPATTERN name " +
                           std::to_string(parts.RulePartCount()) + " flags: more than the " +
                           std::to_string(kMaxRuleParts) + " part files a build writes");
  }
  m.ruleParts = static_cast<int>(parts.RulePartCount());
  for (const hunspell::CompoundRule& rule : a.compoundRules) {
    std::vector<std::pair<int, char>> indexed;
    for (const hunspell::CompoundRulePart& part : rule) {
      const auto at = std::find(flags.begin(), flags.end(), part.flag) - flags.begin();
      indexed.emplace_back(static_cast<int>(at), part.repeat);
    }
    m.rules.push_back(std::move(indexed));
  }
  return m;
}

// The forms of one entry, waiting to be handed out: their text back to back
// in one string, since an entry may make up to a million.
class EntryForms : public hunspell::FormSink {
 public:
  struct Form {
    std::string_view text;  // until the forms are cleared
    int affixes;
    SkipReason left;
    bool forbidden;
    int part;
    bool keepsCase;
  };
  void Word(std::string_view form, int affixes) override { Push(form, affixes, SkipReason::kNone, false, kMainWords); }
  void CaseKeptWord(std::string_view form, int affixes) override {
    Push(form, affixes, SkipReason::kNone, false, kMainWords, true);
  }
  void Left(std::string_view form, hunspell::LeftOut why) override { Push(form, 0, ReasonOf(why), false, kMainWords); }
  void Part(std::string_view form, unsigned positions) override {
    const std::pair<unsigned, int> files[] = {{hunspell::kCompoundBegin, kBeginParts},
                                              {hunspell::kCompoundMiddle, kMiddleParts},
                                              {hunspell::kCompoundEnd, kEndParts},
                                              {hunspell::kCompoundCapitalisedEnd, kEndOfCapitalisedParts}};
    for (const auto& [bit, file] : files) {
      if (positions & bit) Push(form, 0, SkipReason::kNone, false, file);
    }
  }
  void RulePart(std::string_view form, std::size_t ruleFlag) override {
    Push(form, 0, SkipReason::kNone, false, kRuleParts + static_cast<int>(ruleFlag));
  }
  void Oversized(std::string_view stem) override {
    Clear();
    Push(stem, 0, SkipReason::kTooManyForms, false, kMainWords);
  }
  void Forbidden(const std::string& form) { Push(form, 0, SkipReason::kNone, true, kMainWords); }
  bool empty() const { return next_ == forms_.size(); }
  Form Take() {
    const Held& held = forms_[next_++];
    return {std::string_view(text_).substr(held.offset, held.size),
            held.affixes,
            held.left,
            held.forbidden,
            held.part,
            held.keepsCase};
  }
  void Clear() {
    forms_.clear();
    text_.clear();
    next_ = 0;
  }

 private:
  struct Held {
    std::size_t offset;
    std::uint32_t size;
    std::int16_t part;
    std::uint8_t affixes;
    SkipReason left;
    bool forbidden;
    bool keepsCase;
  };
  void Push(std::string_view form, int affixes, SkipReason left, bool forbidden, int part, bool keepsCase = false) {
    forms_.push_back({text_.size(), static_cast<std::uint32_t>(form.size()), static_cast<std::int16_t>(part),
                      static_cast<std::uint8_t>(affixes), left, forbidden, keepsCase});
    text_.append(form);
  }
  std::vector<Held> forms_;
  std::string text_;
  std::size_t next_ = 0;
};

class HunspellListSource : public WordListSource {
 public:
  HunspellListSource(std::istream& dic, const std::string& name, hunspell::AffixFile affixes, std::string affixPath,
                     std::string how)
      : affixes_(std::move(affixes)),
        text_(ReadWhole(dic, name)),
        expander_(affixes_, text_, name),
        encoder_(name, text::Encoding::kUtf8),
        name_(name),
        affixPath_(std::move(affixPath)),
        how_(std::move(how)) {
    std::istringstream again(text_.str());
    hunspell::DictionaryExpander forbidden(affixes_, again, name, true);
    EntryForms ignored;
    try {
      forbidden.ReadAll(ignored);
    } catch (const hunspell::SourceError& error) {
      throw text::InputError(error.what());
    }
    for (const std::string& form : forbidden.forbidden()) forms_.Forbidden(form);
    if (affixes_.AllowsCompounds()) compounds_ = ManifestOf(affixes_, affixPath_, skippedPatterns_);
  }

  bool Next(ListWord& word) override {
    for (;;) {
      while (forms_.empty()) {
        if (!reading_) return false;
        forms_.Clear();
        try {
          reading_ = expander_.Next(forms_);
        } catch (const hunspell::SourceError& error) {
          throw text::InputError(error.what());
        }
      }
      const EntryForms::Form form = forms_.Take();
      if (form.part == kMainWords) return Give(form, word);
      // A compound part that cannot be stored is no loss of a word; one of
      // a single character goes to the manifest instead.
      encoder_.Encode(form.text, expander_.lineNumber(), word);
      std::optional<std::string> oneByte;
      if (word.skip == SkipReason::kTooShort) oneByte = OneByteOf(form.text);
      if (word.skip != SkipReason::kNone && !oneByte) continue;
      const std::string& bytes = oneByte ? *oneByte : word.bytes;
      int part = form.part;
      const bool byCase = part == kBeginParts || part == kMiddleParts || part == kEndParts;
      if (byCase && text::IsCp1252Capital(static_cast<unsigned char>(bytes[0]))) ++part;
      if (oneByte) {
        std::string& held = compounds_->oneByteParts[part];
        if (held.find(bytes) == std::string::npos) held += bytes;
        continue;
      }
      word.part = part;
      return true;
    }
  }

  const CompoundManifest* Compounds() const override { return compounds_ ? &*compounds_ : nullptr; }
  bool ChecksSharpS() const override { return affixes_.checkSharps; }
  bool MakesElisions() const override {
    for (const hunspell::AffixClass& affix : affixes_.classes) {
      if (!affix.prefix) continue;
      for (const hunspell::AffixRule& rule : affix.rules) {
        if (!rule.add.empty() && (rule.add.back() == U'\'' || rule.add.back() == U'\u2019')) return true;
      }
    }
    return false;
  }
  std::string Ignored() const override {
    std::string bytes;
    for (char32_t c : affixes_.ignore) {
      if (auto byte = text::ToScriptBytes(&c, &c + 1)) bytes += *byte;
    }
    return bytes;
  }

 private:
  bool Give(const EntryForms::Form& form, ListWord& word) {
    if (form.left != SkipReason::kNone) {
      word.text = form.text;
      word.bytes.clear();
      word.skip = form.left;
      word.line = expander_.lineNumber();
      word.affixes = 0;
      word.forbidden = false;
      word.keepsCase = false;
      return true;
    }
    encoder_.Encode(form.text, expander_.lineNumber(), word);
    word.forbidden = form.forbidden;
    word.affixes = form.affixes;
    word.keepsCase = form.keepsCase;
    return true;
  }

 public:
  std::vector<std::string> Notes() const override {
    const auto& c = expander_.counts();
    std::vector<std::string> notes;
    notes.push_back(name_ + ": " + std::to_string(c.entries) + " entries " + how_ + ": " + std::to_string(c.forms) +
                    " forms (with repeats)" +
                    (c.forbidden ? ", " + std::to_string(c.forbidden) + " forbidden forms kept out of the build" : ""));
    for (const std::string& warning : affixes_.warnings) notes.push_back(affixPath_ + ": " + warning);
    if (compounds_) {
      notes.push_back(name_ + ": " + std::to_string(expander_.counts().parts) +
                      " compound parts, by the place they may take in a compound");
    }
    if (skippedPatterns_ > 0) {
      notes.push_back(affixPath_ + ": " + std::to_string(skippedPatterns_) +
                      " CHECKCOMPOUNDPATTERN lines not applied: text without a Windows-1252 form, or an empty "
                      "pattern without a flag");
    }
    if (expander_.warningCount() > 0) {
      notes.push_back(std::to_string(expander_.warningCount()) +
                      " .dic lines with flags that do not decode, read as hunspell reads them; first " +
                      expander_.warnings().front());
    }
    return notes;
  }

 private:
  // The .dic is read twice (the forbidden forms first), so it is held.
  static std::istringstream ReadWhole(std::istream& in, const std::string& name) {
    std::string whole;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
      const auto got = static_cast<std::size_t>(in.gcount());
      const void* nul = std::memchr(block, '\0', got);
      if (nul) {
        const auto line = std::count(whole.begin(), whole.end(), '\n') +
                          std::count(static_cast<const char*>(block), static_cast<const char*>(nul), '\n') + 1;
        throw text::InputError(name + ":" + std::to_string(line) + ": a NUL byte: a binary file, not a .dic file");
      }
      if (got > kMaxDicBytes - whole.size()) {
        throw text::InputError(name + ": more than " + std::to_string(kMaxDicBytes >> 20) + " MiB: not a .dic file");
      }
      whole.append(block, got);
    }
    if (in.bad()) throw text::InputError(name + ": read error");
    return std::istringstream(std::move(whole));
  }

  hunspell::AffixFile affixes_;
  std::istringstream text_;
  hunspell::DictionaryExpander expander_;
  ListWordEncoder encoder_;
  EntryForms forms_;
  std::string name_;
  std::string affixPath_;
  std::string how_;
  bool reading_ = true;
  std::optional<CompoundManifest> compounds_;
  std::size_t skippedPatterns_ = 0;
};

hunspell::AffixFile ReadAffixes(const std::string& path) {
  std::ifstream in(text::PathFromUtf8(path), std::ios::binary);
  if (!in) throw text::InputError(path + ": cannot open: " + std::strerror(errno));
  try {
    return hunspell::ReadAffixFile(in, path);
  } catch (const hunspell::SourceError& error) {
    throw text::InputError(error.what());
  }
}

// The first entry of a .dic that carries flags, as "LINE: 'entry'", or empty.
std::string FirstFlaggedEntry(std::istream& in) {
  // Lines as the expander bounds them, and no more than a .dic holds: what
  // is not one is refused when the .dic is read.
  text::LineReader lines(in, 65536);
  std::string line;
  bool tooLong = false;
  std::size_t read = 0;
  hunspell::DicLine parts;
  for (std::size_t number = 1; lines.Next(line, tooLong) && !tooLong; ++number) {
    read += line.size() + 1;
    if (line.find('\0') != std::string::npos || read > kMaxDicBytes) break;
    if (number == 1) continue;
    hunspell::SplitDicLine(line, parts);
    if (!parts.flags.empty()) return std::to_string(number) + ": '" + line.substr(0, 60) + "'";
  }
  return {};
}

}  // namespace

bool ClaimsHunspellAffixes(const std::string& path, const ListOptions&) { return EndsWithNoCase(path, ".aff"); }

std::unique_ptr<WordListSource> RefuseHunspellAffixes(std::istream&, const std::string& name, const ListOptions&) {
  throw text::InputError(name +
                         ": a hunspell affix file, not a word list: give its .dic (the .aff beside it is read too)");
}

bool ClaimsHunspellDictionary(const std::string& path, const ListOptions& options) {
  return !options.affixFile.empty() || EndsWithNoCase(path, ".dic");
}

std::unique_ptr<WordListSource> OpenHunspellDictionary(std::istream& in, const std::string& name,
                                                       const ListOptions& options) {
  const std::string affPath = options.affixFile.empty() ? AffixesBeside(name) : options.affixFile;
  const bool haveAffixes = Exists(affPath);
  if (!haveAffixes && !options.affixFile.empty())
    throw text::InputError(affPath + ": cannot open: " + std::strerror(errno));
  hunspell::AffixFile affixes;
  std::string how;
  if (haveAffixes) {
    affixes = ReadAffixes(affPath);
    how = "expanded through " + affPath;
  } else if (options.stemsOnly) {
    affixes.charset = CharsetOf(options.encoding, name);
  } else {
    const std::string flagged = FirstFlaggedEntry(in);
    if (!flagged.empty()) {
      throw text::InputError(name + ":" + flagged + " carries affix flags, but there is no " + affPath +
                             ": give the affix file with --aff FILE, or --stems-only to store the stems alone");
    }
    if (in.bad()) throw text::InputError(name + ": read error");
    in.clear();
    in.seekg(0);
    if (!in) throw text::InputError(name + ": cannot read it again after looking for flags");
    affixes.charset = CharsetOf(options.encoding, name);
    how = "(no flags, no .aff)";
  }
  if (options.stemsOnly) {
    // The stems alone, as --stems-only says: no affix applies, and a stem
    // that needs one or stands only in compounds is taken all the same.
    affixes.classes.clear();
    affixes.prefixes.clear();
    affixes.suffixes.clear();
    affixes.needAffix = affixes.onlyInCompound = hunspell::kNoFlag;
    how = "read as stems alone (--stems-only), affix flags not applied";
  }
  return std::make_unique<HunspellListSource>(in, name, std::move(affixes), affPath, how);
}

}  // namespace lexiprobe::dictfile
