/*
 * Reads a hunspell affix file into an AffixFile and answers flag lookups on the result. The text
 * is first split into lines and checked, then walked twice: once for the encoding, flag syntax and
 * ignored characters, once for the other keywords, which are found in three tables that lead to a
 * flag field, a switch or a reader method. Readers of multi-line tables move the shared line index
 * forward themselves, so the second walk goes on after the table. What cannot be read ends in a
 * SourceError that gives the file name and in most cases the line.
 */
#include "dictfile/hunspell/affix_file.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "dictfile/hunspell/source_error.h"

namespace lexiprobe::hunspell {

// Once there are AF aliases, a flag field is the decimal number of one of them, counted from 1;
// without them it is the flags themselves. An empty field is an empty set either way.
bool AffixFile::DecodeFlagField(std::string_view raw, FlagSet& out, std::string& error) const {
  if (raw.empty()) {
    out = FlagSet();
    return true;
  }
  if (!aliases.empty()) {
    std::size_t index = 0;
    for (char c : raw) {
      // Testing index before the next digit is added keeps long numbers from overflowing. With 3
      // aliases, "123" stops at the '3', when index is already 12; "12" gets through the loop and
      // is refused by the range test after it.
      if (c < '0' || c > '9' || index > aliases.size()) {
        error = "'" + std::string(raw) + "' names no AF line (there are " + std::to_string(aliases.size()) + ")";
        return false;
      }
      index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    // Zero is refused here because the lookup below subtracts one.
    if (index == 0 || index > aliases.size()) {
      error = "'" + std::string(raw) + "' names no AF line (there are " + std::to_string(aliases.size()) + ")";
      return false;
    }
    out = aliases[index - 1];
    return true;
  }
  std::vector<Flag> flags;
  if (!DecodeFlags(raw, flagMode, flags, error)) return false;
  out = FlagSet(std::move(flags));
  return true;
}

// With aliases the field is a line number and not a list of flags, so there is nothing to pick out
// of it and the set is empty.
FlagSet AffixFile::SalvageFlagField(std::string_view raw) const {
  if (!aliases.empty()) return FlagSet();
  return FlagSet(SalvageFlags(raw, flagMode));
}

// The pointer leads into `classes`, so it must not be kept beyond the AffixFile or across a change
// to that container. A flag without a prefix class gives null.
const AffixClass* AffixFile::Prefix(Flag flag) const {
  auto found = prefixes.find(flag);
  return found == prefixes.end() ? nullptr : &classes[found->second];
}

const AffixClass* AffixFile::Suffix(Flag flag) const {
  auto found = suffixes.find(flag);
  return found == suffixes.end() ? nullptr : &classes[found->second];
}

namespace {

// The fields are views into `line`, which must outlive them unchanged. None of them is empty, so
// callers may look at a field's first character without a test.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The most an .aff may hold, and a line of it: the largest hunspell's
// dictionaries have are a few megabytes, lines a few hundred bytes. Past
// that it is no affix file (a device, a binary file given by mistake), and
// reading on would take all memory or never end (/dev/zero).
constexpr std::size_t kMaxAffixBytes = 64u << 20;
constexpr std::size_t kMaxAffixLine = 65536;

// The constructor loads the lines and Parse interprets them. Parse moves the result out at its
// end, so a parser serves for one call.
class AffixParser {
 public:
  AffixParser(std::istream& in, std::string name) : name_(std::move(name)) {
    std::streambuf* buffer = in.rdbuf();
    std::size_t total = 0;
    std::string line;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
      // lines_ holds the finished lines, so with 4 stored the line being read is the fifth.
      const auto where = [&] { return name_ + ":" + std::to_string(lines_.size() + 1); };
      if (c == '\0') throw SourceError(where() + ": a NUL byte: a binary file, not an .aff file");
      // Every byte counts, line ends included, and is counted before it is stored, so the limit
      // also bounds the memory taken.
      if (++total > kMaxAffixBytes) {
        throw SourceError(name_ + ": more than " + std::to_string(kMaxAffixBytes >> 20) + " MiB: not an .aff file");
      }
      if (c != '\n') {
        if (line.size() >= kMaxAffixLine) {
          throw SourceError(where() + ": line longer than " + std::to_string(kMaxAffixLine) +
                            " bytes: not an .aff file");
        }
        line.push_back(static_cast<char>(c));
        continue;
      }
      // Removes the carriage return of a CRLF line end, which would otherwise stick to the last
      // field, as Fields splits at blanks and tabs alone.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Blank lines are stored too, so that a line's index plus one stays its number in the file.
      lines_.push_back(std::move(line));
      // A moved-from string has no specified content, so it is emptied before the next line is
      // gathered.
      line.clear();
    }
    // The last line may lack its newline and is still in `line` here.
    if (!line.empty()) {
      if (line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
    }
    // A UTF-8 byte order mark would otherwise become part of the first keyword, and a SET on the
    // first line would not be recognised.
    if (!lines_.empty() && lines_[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines_[0].erase(0, 3);
  }

  AffixFile Parse() {
    // The encoding, the flag syntax and the ignored characters apply to
    // every line, wherever they stand.
    std::size_t ignoreLine = 0;
    // The member index_ is the loop counter so that Fail can name the line at hand. When SET or
    // FLAG stands more than once, the last one counts.
    for (index_ = 0; index_ < lines_.size(); ++index_) {
      const auto fields = Fields(lines_[index_]);
      if (fields.size() < 2) continue;
      if (fields[0] == "IGNORE") {
        // Only the line's number is kept, with 0 for none: its characters can't be decoded until
        // the whole loop is done, since a SET line may follow.
        ignoreLine = index_ + 1;
      } else if (fields[0] == "SET") {
        auto charset = CharsetNamed(fields[1]);
        if (!charset) {
          Fail("SET " + std::string(fields[1]) +
               ": an encoding this build does not read (UTF-8, ISO8859-1 to -16, KOI8-R, KOI8-U, windows-1250 "
               "to -1258, TIS620-2533)");
        }
        file_.charset = *charset;
      } else if (fields[0] == "FLAG") {
        if (fields[1] == "long") {
          file_.flagMode = FlagMode::kLong;
        } else if (fields[1] == "num") {
          file_.flagMode = FlagMode::kNum;
        } else if (fields[1] == "UTF-8") {
          file_.flagMode = FlagMode::kUtf8;
        } else {
          Fail("FLAG " + std::string(fields[1]) + ": not long, num or UTF-8");
        }
      }
    }
    if (ignoreLine != 0) {
      index_ = ignoreLine - 1;
      file_.ignore = Text(Fields(lines_[index_])[1]);
    }
    // AF aliases are filled during this walk, so flag fields are read as alias numbers only on
    // lines after the AF table.
    for (index_ = 0; index_ < lines_.size(); ++index_) ParseLine(Fields(lines_[index_]));
    return std::move(file_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw SourceError(name_ + ":" + std::to_string(index_ + 1) + ": " + what);
  }

  // Decodes by the charset the first walk has settled, so it must not be called before that walk
  // ends. `bad` counts from 0 and the message from 1.
  std::u32string Text(std::string_view bytes) const {
    std::u32string text;
    std::size_t bad = 0;
    if (!DecodeCharset(file_.charset, bytes, text, &bad)) {
      Fail(std::string("not ") + CharsetName(file_.charset) + " at byte " + std::to_string(bad + 1) + " of '" +
           std::string(bytes) + "' (the SET line names the encoding)");
    }
    return text;
  }

  Flag OneFlag(const std::vector<std::string_view>& fields) const {
    if (fields.size() < 2) Fail(std::string(fields[0]) + " needs a flag");
    Flag flag = kNoFlag;
    std::string error;
    if (!DecodeFlag(fields[1], file_.flagMode, flag, error)) Fail(std::string(fields[0]) + ": " + error);
    return flag;
  }

  // Gives a whole number from 0 to 1,000,000 or fails. The field is copied because strtol needs a
  // terminated string, which a view into the line is not.
  int Number(const std::vector<std::string_view>& fields, std::size_t at = 1) const {
    if (fields.size() <= at) Fail(std::string(fields[0]) + " needs a number");
    const std::string text(fields[at]);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "x" fails because no digit was read, "12x" because something is left over. A number too
    // large for long comes back as the largest long and fails the upper limit.
    if (end == text.c_str() || *end != '\0' || value < 0 || value > 1000000) {
      Fail(std::string(fields[0]) + ": '" + text + "' is not a count");
    }
    return static_cast<int>(value);
  }

  // The `count` lines of a table after its header line, each starting with
  // the table's keyword; blank and comment lines between them are passed over.
  void ReadTable(const std::vector<std::string_view>& header, std::size_t countField,
                 const std::function<void(const std::vector<std::string_view>&)>& entry) {
    const std::string keyword(header[0]);
    const int count = Number(header, countField);
    // `read` counts entries alone, not the blank and comment lines between them. A count of 0
    // reads nothing and leaves index_ on the header.
    for (int read = 0; read < count;) {
      if (++index_ >= lines_.size()) {
        // Steps back to the last line there is, so that the message does not name one past the
        // end.
        --index_;
        Fail(keyword + " table ends after " + std::to_string(read) + " of its " + std::to_string(count) + " lines");
      }
      const auto fields = Fields(lines_[index_]);
      if (fields.empty() || fields[0][0] == '#') continue;
      if (fields[0] != keyword) {
        Fail(keyword + " table has " + std::to_string(count) + " lines but line " + std::to_string(read + 1) +
             " is not one");
      }
      // index_ stands on the entry's own line during this call, so errors and stored line numbers
      // refer to it. After the last entry it stays on that line, and the loop in Parse moves on
      // from there.
      entry(fields);
      ++read;
    }
  }

  FlagSet Flags(std::string_view raw) const {
    FlagSet flags;
    std::string error;
    if (!file_.DecodeFlagField(raw, flags, error)) Fail(error);
    return flags;
  }

  // Prefixes and suffixes have separate indexes, so one flag can name a class of each kind. The
  // indexes hold positions in file_.classes, which both kinds share.
  void ParseAffix(const std::vector<std::string_view>& header, bool prefix) {
    if (header.size() < 4) Fail(std::string(header[0]) + " header needs a flag, Y or N, and a count");
    const Flag flag = OneFlag(header);
    const bool cross = header[2] == "Y";
    auto& index = prefix ? file_.prefixes : file_.suffixes;
    auto found = index.find(flag);
    if (found == index.end()) {
      // The size is taken before the push below, so it is the position the new class will get:
      // with two classes stored, 2.
      found = index.emplace(flag, file_.classes.size()).first;
      file_.classes.push_back(AffixClass{flag, prefix, {}});
    } else {
      // A repeated header adds its rules to the class already there. Cross is stored in each rule
      // and not in the class, so the two headers may differ in it.
      file_.warnings.push_back("line " + std::to_string(index_ + 1) + ": " + std::string(header[0]) + " " +
                               std::string(header[1]) + " defined again; both sets of rules apply");
    }
    const std::size_t classIndex = found->second;
    ReadTable(header, 3, [&](const std::vector<std::string_view>& fields) {
      if (fields.size() < 4) Fail(std::string(fields[0]) + " line needs a flag, strip and add text");
      Flag entryFlag = kNoFlag;
      std::string error;
      // The flags are compared once decoded, not as text.
      if (!DecodeFlag(fields[1], file_.flagMode, entryFlag, error) || entryFlag != flag) {
        Fail(std::string(fields[0]) + " line under the header of " + std::string(header[1]) + " names flag " +
             std::string(fields[1]));
      }
      AffixRule rule;
      rule.cross = cross;
      rule.line = index_ + 1;
      if (fields[2] != "0") rule.strip = Text(fields[2]);
      std::string_view add = fields[3];
      const std::size_t slash = add.find('/');
      // The continuation flags are cut off before the test for "0", so "0/X" adds nothing but
      // still carries flag X, and "s/X" adds "s".
      if (slash != std::string_view::npos) {
        rule.cont = Flags(add.substr(slash + 1));
        add = add.substr(0, slash);
      }
      if (add != "0") rule.add = Text(add);
      // Only the added text loses the ignored characters; the strip text and the condition stay as
      // written.
      for (char32_t c : file_.ignore) {
        rule.add.erase(std::remove(rule.add.begin(), rule.add.end(), c), rule.add.end());
      }
      // The condition may be left out; "." then lets the rule apply to every word.
      const std::u32string condition = fields.size() > 4 ? Text(fields[4]) : U".";
      if (!AffixCondition::Parse(condition, rule.condition, error)) Fail(error);
      file_.classes[classIndex].rules.push_back(std::move(rule));
    });
  }

  // Builds a list of parts, each one flag and its repeat mark: 0 for none, or the '*' or '?' that
  // follows it. "(12)*(34)" in num mode becomes flag 12 with '*', then flag 34 with 0.
  void ParseCompoundRule(std::string_view text) {
    CompoundRule rule;
    std::size_t i = 0;
    std::string error;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '*' || c == '?') {
        // A mark needs a part before it that has none yet, so "*A" and "A*?" both fail.
        if (rule.empty() || rule.back().repeat != 0) Fail("COMPOUNDRULE " + std::string(text) + ": misplaced " + c);
        rule.back().repeat = c;
        ++i;
        continue;
      }
      std::string_view raw;
      if (c == '(') {
        const std::size_t close = text.find(')', i);
        if (close == std::string_view::npos) Fail("COMPOUNDRULE " + std::string(text) + ": '(' without ')'");
        raw = text.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        // Without parentheses the flag syntax decides where a flag ends: two bytes for long, a run
        // of digits for num, a lead byte with its continuation bytes (top bits 10) for UTF-8, and
        // one byte otherwise. So in num mode two flags in a row need parentheses, or their digits
        // run together.
        std::size_t length = 1;
        if (file_.flagMode == FlagMode::kLong) {
          length = 2;
        } else if (file_.flagMode == FlagMode::kNum) {
          while (i + length < text.size() && text[i + length] >= '0' && text[i + length] <= '9') ++length;
        } else if (file_.flagMode == FlagMode::kUtf8) {
          while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        }
        raw = text.substr(i, length);
        i += length;
      }
      Flag flag = kNoFlag;
      std::vector<Flag> flags;
      // The decoder can return several flags, but a part holds one, so none or more than one is an
      // error.
      if (!DecodeFlags(raw, file_.flagMode, flags, error) || flags.size() != 1) {
        Fail("COMPOUNDRULE " + std::string(text) + ": '" + std::string(raw) + "' is not one flag");
      }
      flag = flags[0];
      rule.push_back(CompoundRulePart{flag, 0});
    }
    if (!rule.empty()) file_.compoundRules.push_back(std::move(rule));
  }

  // Splits "text/flag" at the first slash. Without a slash `flag` is left as the caller had it, so
  // the pattern keeps its default.
  std::u32string PatternPart(std::string_view field, Flag& flag) const {
    const std::size_t slash = field.find('/');
    if (slash != std::string_view::npos) {
      std::string error;
      if (!DecodeFlag(field.substr(slash + 1), file_.flagMode, flag, error)) Fail("CHECKCOMPOUNDPATTERN: " + error);
      field = field.substr(0, slash);
    }
    return Text(field);
  }

  // Each line a keyword starts, by what the keyword's value is: one flag
  // (NEEDAFFIX X), nothing (FULLSTRIP: a switch), or a reader of its own.
  void ParseLine(const std::vector<std::string_view>& fields);

  void ReadAffixClass(const std::vector<std::string_view>& fields) { ParseAffix(fields, fields[0] == "PFX"); }

  void ReadAliases(const std::vector<std::string_view>& fields) {
    if (!file_.aliases.empty()) Fail("a second AF table");
    ReadTable(fields, 1, [&](const std::vector<std::string_view>& entry) {
      std::vector<Flag> flags;
      std::string error;
      // Decoded directly and not through Flags: after the first entry the alias table is no longer
      // empty, and the next entry would be taken for an alias number. A line with no flags still
      // adds an empty set, which keeps the numbers of the later ones right.
      if (entry.size() > 1 && !DecodeFlags(entry[1], file_.flagMode, flags, error)) Fail("AF: " + error);
      file_.aliases.emplace_back(std::move(flags));
    });
  }

  void ReadConversions(const std::vector<std::string_view>& fields) {
    const std::string_view key = fields[0];
    // Further tables of the same keyword add to the same conversions.
    ConversionTable& table = key == "ICONV" ? file_.inputConversion : file_.outputConversion;
    ReadTable(fields, 1, [&](const std::vector<std::string_view>& entry) {
      if (entry.size() < 3) Fail(std::string(key) + " line needs a pattern and its replacement");
      table.Add(Text(entry[1]), Text(entry[2]));
    });
  }

  void ReadCompoundRules(const std::vector<std::string_view>& fields) {
    ReadTable(fields, 1, [&](const std::vector<std::string_view>& entry) {
      if (entry.size() < 2) Fail("COMPOUNDRULE line needs a rule");
      ParseCompoundRule(entry[1]);
    });
  }

  void ReadCompoundPatterns(const std::vector<std::string_view>& fields) {
    ReadTable(fields, 1, [&](const std::vector<std::string_view>& entry) {
      if (entry.size() < 3) Fail("CHECKCOMPOUNDPATTERN line needs two patterns");
      CompoundPattern pattern;
      pattern.end = PatternPart(entry[1], pattern.endFlag);
      // Tested after the flag has been split off, so "0/A" also sets endUnsuffixed and keeps A as
      // the flag.
      if (pattern.end == U"0") {
        pattern.end.clear();
        pattern.endUnsuffixed = true;
      }
      pattern.begin = PatternPart(entry[2], pattern.beginFlag);
      if (entry.size() > 3) pattern.replacement = Text(entry[3]);
      file_.compoundPatterns.push_back(std::move(pattern));
    });
  }

  void ReadReplacements(const std::vector<std::string_view>& fields) {
    ReadTable(fields, 1, [&](const std::vector<std::string_view>& entry) {
      if (entry.size() < 3) Fail("REP line needs a pattern and its replacement");
      std::u32string from = Text(entry[1]), to = Text(entry[2]);
      // Patterns tied to the start or end of a word are left out. The return leaves only this
      // entry, and ReadTable still counts the line.
      if (from.empty() || from.front() == U'^' || from.back() == U'$') return;
      // A field can't contain a blank, so '_' stands for one: "a_lot" is stored as "a lot". The
      // list holds pointers so that the strings themselves are changed, not copies.
      for (std::u32string* text : {&from, &to}) std::replace(text->begin(), text->end(), U'_', U' ');
      file_.replacements.emplace_back(std::move(from), std::move(to));
    });
  }

  // Never less than 1: COMPOUNDMIN 0 gives 1.
  void ReadCompoundMin(const std::vector<std::string_view>& fields) { file_.compoundMin = std::max(1, Number(fields)); }
  void ReadCompoundWordMax(const std::vector<std::string_view>& fields) { file_.compoundWordMax = Number(fields); }
  void ReadLanguage(const std::vector<std::string_view>& fields) {
    if (fields.size() > 1) file_.language.assign(fields[1]);
  }

  struct LineKeyword {
    std::string_view name;
    void (AffixParser::*read)(const std::vector<std::string_view>& fields);
  };
  // A member of the class, so that its definition below may name the private reader methods.
  static const LineKeyword kLineKeywords[];

  std::string name_;
  // Not changed once the constructor is done: the fields passed between the methods are views into
  // these strings.
  std::vector<std::string> lines_;
  // The current line, counted from 0; the loops in Parse and ReadTable both move it, and Fail
  // reports it plus one.
  std::size_t index_ = 0;
  AffixFile file_;
};

struct FlagKeyword {
  std::string_view name;
  Flag AffixFile::*flag;
};
// Some keywords are two names for one field, such as COMPOUNDEND and COMPOUNDLAST; if both occur,
// the later line in the file wins.
constexpr FlagKeyword kFlagKeywords[] = {
    {"NEEDAFFIX", &AffixFile::needAffix},
    {"PSEUDOROOT", &AffixFile::needAffix},
    {"FORBIDDENWORD", &AffixFile::forbiddenWord},
    {"ONLYINCOMPOUND", &AffixFile::onlyInCompound},
    {"CIRCUMFIX", &AffixFile::circumfix},
    {"KEEPCASE", &AffixFile::keepCase},
    {"COMPOUNDFLAG", &AffixFile::compoundFlag},
    {"COMPOUNDBEGIN", &AffixFile::compoundBegin},
    {"COMPOUNDFIRST", &AffixFile::compoundBegin},
    {"COMPOUNDMIDDLE", &AffixFile::compoundMiddle},
    {"COMPOUNDEND", &AffixFile::compoundEnd},
    {"COMPOUNDLAST", &AffixFile::compoundEnd},
    {"COMPOUNDPERMITFLAG", &AffixFile::compoundPermit},
    {"COMPOUNDFORBIDFLAG", &AffixFile::compoundForbid},
    {"COMPOUNDROOT", &AffixFile::compoundRoot},
    {"FORCEUCASE", &AffixFile::forceUcase},
};

struct SwitchKeyword {
  std::string_view name;
  bool AffixFile::*on;
};
// The keyword alone turns its switch on: further fields on the line are not looked at, and no
// keyword turns it off again.
constexpr SwitchKeyword kSwitchKeywords[] = {
    {"FULLSTRIP", &AffixFile::fullStrip},
    {"CHECKCOMPOUNDDUP", &AffixFile::checkCompoundDup},
    {"CHECKCOMPOUNDCASE", &AffixFile::checkCompoundCase},
    {"CHECKCOMPOUNDTRIPLE", &AffixFile::checkCompoundTriple},
    {"SIMPLIFIEDTRIPLE", &AffixFile::simplifiedTriple},
    {"CHECKCOMPOUNDREP", &AffixFile::checkCompoundRep},
    {"CHECKSHARPS", &AffixFile::checkSharps},
    {"COMPLEXPREFIXES", &AffixFile::complexPrefixes},
};

// PFX and SFX share a reader, as do ICONV and OCONV; each looks at the line's first field again to
// tell which one it has.
const AffixParser::LineKeyword AffixParser::kLineKeywords[] = {
    {"PFX", &AffixParser::ReadAffixClass},
    {"SFX", &AffixParser::ReadAffixClass},
    {"AF", &AffixParser::ReadAliases},
    {"ICONV", &AffixParser::ReadConversions},
    {"OCONV", &AffixParser::ReadConversions},
    {"COMPOUNDRULE", &AffixParser::ReadCompoundRules},
    {"CHECKCOMPOUNDPATTERN", &AffixParser::ReadCompoundPatterns},
    {"REP", &AffixParser::ReadReplacements},
    {"COMPOUNDMIN", &AffixParser::ReadCompoundMin},
    {"COMPOUNDWORDMAX", &AffixParser::ReadCompoundWordMax},
    {"LANG", &AffixParser::ReadLanguage},
};

// A keyword no table has (SET, FLAG and IGNORE, read first; TRY, WORDCHARS
// and the rest this reader has no use for) is passed over.
void AffixParser::ParseLine(const std::vector<std::string_view>& fields) {
  // '#' makes a comment only at the start of the first field; further along it is ordinary text.
  if (fields.empty() || fields[0][0] == '#') return;
  const std::string_view key = fields[0];
  for (const FlagKeyword& keyword : kFlagKeywords) {
    if (key == keyword.name) {
      file_.*keyword.flag = OneFlag(fields);
      return;
    }
  }
  for (const SwitchKeyword& keyword : kSwitchKeywords) {
    if (key == keyword.name) {
      file_.*keyword.on = true;
      return;
    }
  }
  for (const LineKeyword& keyword : kLineKeywords) {
    if (key == keyword.name) {
      (this->*keyword.read)(fields);
      return;
    }
  }
}

}  // namespace

// `name` serves only for messages. A SourceError passes through to the caller, who then gets no
// partly read result.
AffixFile ReadAffixFile(std::istream& in, const std::string& name) { return AffixParser(in, name).Parse(); }

}  // namespace lexiprobe::hunspell
