#include "dictfile/hunspell/affix_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "dictfile/hunspell/dictionary_expander.h"
#include "dictfile/hunspell/source_error.h"
#include "tests/support/endless_stream.h"

namespace lexiprobe::hunspell {
namespace {

AffixFile Read(const std::string& text) {
  std::istringstream in(text);
  return ReadAffixFile(in, "x.aff");
}

std::string ReadError(const std::string& text) {
  try {
    Read(text);
  } catch (const SourceError& e) {
    return e.what();
  }
  return "no error";
}

TEST(AffixFile, ReadsOptionsWhereverTheyStand) {
  const AffixFile a = Read(
      "\xEF\xBB\xBF# comment\n"
      "SFX Aa Y 1\n"
      "SFX Aa 0 s/Bb .\n"
      "FLAG long\n"  // applies to the lines above too
      "SET ISO8859-15\n"
      "NEEDAFFIX nn\nFORBIDDENWORD ff\nONLYINCOMPOUND oo\nCIRCUMFIX cc\nKEEPCASE kk\n"
      "COMPOUNDFLAG CF\nCOMPOUNDBEGIN CB\nCOMPOUNDMIDDLE CM\nCOMPOUNDLAST CE\nCOMPOUNDPERMITFLAG CP\n"
      "COMPOUNDMIN 2\nCOMPOUNDWORDMAX 4\nCHECKCOMPOUNDDUP\nCHECKCOMPOUNDCASE\nFULLSTRIP\n"
      "COMPOUNDRULE 2\nCOMPOUNDRULE (aa)*(bb)?(cc)\nCOMPOUNDRULE (dd)\n"
      "CHECKCOMPOUNDPATTERN 1\nCHECKCOMPOUNDPATTERN oo/CF 0 x\n"
      "TRY abc\nREP 1\nREP a b\n");
  EXPECT_EQ(a.flagMode, FlagMode::kLong);
  EXPECT_EQ(a.charset, Charset::kIso8859_15);
  const auto flag = [](const char* two) { return (static_cast<Flag>(two[0]) << 8) | static_cast<Flag>(two[1]); };
  EXPECT_EQ(a.needAffix, flag("nn"));
  EXPECT_EQ(a.forbiddenWord, flag("ff"));
  EXPECT_EQ(a.onlyInCompound, flag("oo"));
  EXPECT_EQ(a.circumfix, flag("cc"));
  EXPECT_EQ(a.keepCase, flag("kk"));
  EXPECT_EQ(a.compoundFlag, flag("CF"));
  EXPECT_EQ(a.compoundBegin, flag("CB"));
  EXPECT_EQ(a.compoundMiddle, flag("CM"));
  EXPECT_EQ(a.compoundEnd, flag("CE"));
  EXPECT_EQ(a.compoundPermit, flag("CP"));
  EXPECT_EQ(a.compoundMin, 2);
  EXPECT_EQ(a.compoundWordMax, 4);
  EXPECT_TRUE(a.checkCompoundDup && a.checkCompoundCase && a.fullStrip);
  ASSERT_EQ(a.compoundRules.size(), 2u);
  ASSERT_EQ(a.compoundRules[0].size(), 3u);
  EXPECT_EQ(a.compoundRules[0][0].flag, flag("aa"));
  EXPECT_EQ(a.compoundRules[0][0].repeat, '*');
  EXPECT_EQ(a.compoundRules[0][1].repeat, '?');
  EXPECT_EQ(a.compoundRules[0][2].repeat, 0);
  ASSERT_EQ(a.compoundPatterns.size(), 1u);
  EXPECT_EQ(a.compoundPatterns[0].end, U"oo");
  EXPECT_EQ(a.compoundPatterns[0].endFlag, flag("CF"));
  EXPECT_EQ(a.compoundPatterns[0].begin, U"0");  // the digit: only an end of 0 stands for a stem
  EXPECT_FALSE(a.compoundPatterns[0].endUnsuffixed);
  EXPECT_EQ(a.compoundPatterns[0].replacement, U"x");
  const AffixClass* suffix = a.Suffix(flag("Aa"));
  ASSERT_NE(suffix, nullptr);
  EXPECT_TRUE(suffix->rules.at(0).cont.Has(flag("Bb")));
}

// A byte-order mark is no part of the first line's keyword, and a table's
// lines may have blank and comment lines between them.
TEST(AffixFile, AByteOrderMarkBeforeAnOptionAndCommentsInATable) {
  const AffixFile a = Read(
      "\xEF\xBB\xBFSET UTF-8\n"
      "SFX A Y 3\nSFX A 0 s .\n# a note\n\n  #indented\nSFX A 0 es .\nSFX A 0 en .\n"
      "REP 2\n#\nREP a b\nREP c d\n");
  EXPECT_EQ(a.charset, Charset::kUtf8);
  const AffixClass* suffix = a.Suffix('A');
  ASSERT_NE(suffix, nullptr);
  ASSERT_EQ(suffix->rules.size(), 3u);
  EXPECT_EQ(suffix->rules[2].add, U"en");
  EXPECT_EQ(a.replacements.size(), 2u);
  // An option without its value is passed over.
  const AffixFile bare = Read("SET\nFLAG\nIGNORE\n");
  EXPECT_EQ(bare.charset, Charset::kIso8859_1);
  EXPECT_EQ(bare.flagMode, FlagMode::kChar);
}

// A replacement tied to the start or end of a word is passed over (no
// suggestion here knows where a word begins or ends); an underscore stands
// for a space.
TEST(AffixFile, ReplacementsAtAWordEdgeArePassedOverAndUnderscoresAreSpaces) {
  const AffixFile a = Read("REP 5\nREP ^alot a_lot\nREP ies$ y\nREP ^x$ y\nREP f ph\nREP a_lot lots\n");
  const std::vector<std::pair<std::u32string, std::u32string>> expected = {{U"f", U"ph"}, {U"a lot", U"lots"}};
  EXPECT_EQ(a.replacements, expected);
}

TEST(AffixFile, CharFlagCompoundRulesAndDuplicates) {
  const AffixFile a = Read(
      "COMPOUNDRULE 1\nCOMPOUNDRULE n*1t\n"
      "SFX S Y 1\nSFX S 0 s .\nSFX S N 1\nSFX S 0 es .\n");
  ASSERT_EQ(a.compoundRules.size(), 1u);
  ASSERT_EQ(a.compoundRules[0].size(), 3u);
  EXPECT_EQ(a.compoundRules[0][0].flag, static_cast<Flag>('n'));
  EXPECT_EQ(a.compoundRules[0][0].repeat, '*');
  EXPECT_EQ(a.compoundRules[0][1].flag, static_cast<Flag>('1'));
  EXPECT_EQ(a.compoundRules[0][2].flag, static_cast<Flag>('t'));
  // A flag defined twice keeps both sets of rules, each with its own cross product.
  const AffixClass* s = a.Suffix('S');
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->rules.size(), 2u);
  EXPECT_TRUE(s->rules[0].cross);
  EXPECT_FALSE(s->rules[1].cross);
  EXPECT_EQ(a.warnings.size(), 1u);
  EXPECT_EQ(a.Prefix('S'), nullptr);
}

TEST(AffixFile, RefusesWhatHunspellCannotRead) {
  struct Case {
    const char* aff;
    const char* message;
  } cases[] = {
      {"SET ISCII-DEVANAGARI\n", "x.aff:1: SET ISCII-DEVANAGARI: an encoding this build does not read"},
      {"FLAG short\n", "x.aff:1: FLAG short: not long, num or UTF-8"},
      {"SFX A Y\n", "x.aff:1: SFX header needs a flag, Y or N, and a count"},
      {"SFX A Y 2\nSFX A 0 s .\n", "x.aff:2: SFX table ends after 1 of its 2 lines"},
      {"SFX A Y x\n", "x.aff:1: SFX: 'x' is not a count"},
      {"SFX A Y 1\nSFX B 0 s .\n", "x.aff:2: SFX line under the header of A names flag B"},
      {"SFX A Y 1\nPFX A 0 s .\n", "x.aff:2: SFX table has 1 lines but line 1 is not one"},
      {"SFX A Y 1\nSFX A 0\n", "x.aff:2: SFX line needs a flag, strip and add text"},
      {"SFX A Y 1\nSFX A 0 s [ab\n", "x.aff:2: condition has '[' without ']'"},
      {"SET UTF-8\nSFX A Y 1\nSFX A 0 \xe9 .\n", "x.aff:3: not UTF-8 at byte 1"},
      {"AF 2\nAF AB\n", "x.aff:2: AF table ends after 1 of its 2 lines"},
      {"AF 1\nAF AB\nSFX A Y 1\nSFX A 0 s/7 .\n", "x.aff:4: '7' names no AF line (there are 1)"},
      {"FLAG num\nSFX 1 Y 1\nSFX 1 0 s/2x .\n", "x.aff:3: flag '2x' is not a number (FLAG num)"},
      {"FLAG num\nSFX 1 Y 1\nSFX 1 0 s/2,,3 .\n", "x.aff:3: empty flag number"},
      {"FLAG num\nNEEDAFFIX\n", "x.aff:2: NEEDAFFIX needs a flag"},
      {"COMPOUNDRULE 1\nCOMPOUNDRULE *a\n", "x.aff:2: COMPOUNDRULE *a: misplaced *"},
      {"ICONV 1\nICONV a\n", "x.aff:2: ICONV line needs a pattern and its replacement"},
      {"CHECKCOMPOUNDPATTERN 1\nCHECKCOMPOUNDPATTERN ab\n", "x.aff:2: CHECKCOMPOUNDPATTERN line needs two patterns"},
      {"COMPOUNDMIN\n", "x.aff:1: COMPOUNDMIN needs a number"},
      {"SET UTF-8\n\x7f"
       "ELF\x01\x00\x02\n",
       "x.aff:2: a NUL byte: a binary file, not an .aff file"},
  };
  for (const Case& c : cases) {
    const std::string text(c.aff, c.aff + std::char_traits<char>::length(c.aff) +
                                      (std::string(c.aff).find("ELF") != std::string::npos ? 3 : 0));
    const std::string error = ReadError(text);
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.aff << "\n  got: " << error;
  }
}

// An .aff that never ends (/dev/zero, or a device given by mistake) is
// refused at its first line, not read into memory.
TEST(AffixFile, InputWithoutEndIsRefusedAtItsFirstLine) {
  const struct {
    std::string pattern;
    const char* says;
  } cases[] = {
      {std::string(1, '\0'), "x.aff:1: a NUL byte: a binary file, not an .aff file"},
      {"SET UTF-8 ", "x.aff:1: line longer than 65536 bytes: not an .aff file"},
  };
  for (const auto& c : cases) {
    ::lexiprobe::testing::EndlessStream in(c.pattern);
    try {
      ReadAffixFile(in, "x.aff");
      ADD_FAILURE() << c.says;
    } catch (const SourceError& error) {
      EXPECT_STREQ(error.what(), c.says);
    }
  }
}

struct Collect : FormSink {
  std::vector<std::string> forms;
  void Word(std::string_view form, int) override { forms.emplace_back(form); }
};

std::string ExpandError(const std::string& aff, const std::string& dic) {
  std::istringstream affIn(aff), dicIn(dic);
  const AffixFile affixes = ReadAffixFile(affIn, "x.aff");
  DictionaryExpander expander(affixes, dicIn, "x.dic");
  Collect sink;
  try {
    expander.ReadAll(sink);
  } catch (const SourceError& e) {
    return e.what();
  }
  return "no error";
}

TEST(DictionaryExpander, RefusesWhatIsNoDic) {
  const std::string utf8 = "SET UTF-8\n";
  struct Case {
    std::string aff, dic;
    const char* message;
  } cases[] = {
      {utf8, "", "x.dic: empty: a .dic starts with its word count"},
      {utf8, "word\nother\n", "x.dic:1: the first line of a .dic is its word count, here 'word'"},
      {utf8, "2\nok\nbad\xe9\n", "x.dic:3: not UTF-8 at byte 4 (the encoding the .aff's SET names)"},
      {utf8, std::string("2\nok\nnul\0here\n", 14), "x.dic:3: a NUL byte: a binary file, not a .dic file"},
      {utf8, "1\n" + std::string(70000, 'a') + "\n", "x.dic:2: line longer than 65536 bytes: not a .dic file"},
      {"ISO8859-1\nAF 1\nAF S\n", "1\nword/2\n", "no error"},
  };
  for (const Case& c : cases) {
    const std::string error = ExpandError(c.aff, c.dic);
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.dic.substr(0, 30) << "\n  got: " << error;
  }
}

// The forms of each entry, with the stems of the entries skipped for making
// too many: their forms given so far are forgotten, as the sink is told.
struct Entries : FormSink {
  std::vector<std::string> forms;
  std::vector<std::string> oversized;
  std::size_t entryStart = 0;
  void Word(std::string_view form, int) override { forms.emplace_back(form); }
  void Oversized(std::string_view stem) override {
    forms.resize(entryStart);
    oversized.emplace_back(stem);
  }
  void ReadAll(DictionaryExpander& expander) {
    do {
      entryStart = forms.size();
    } while (expander.Next(*this));
  }
};

// An .aff whose entry would make a flood of forms: the entry is skipped and
// counted as soon as it passes the limit, and the entries around it are read.
TEST(DictionaryExpander, SkipsAnEntryThatMakesTooManyForms) {
  std::string aff = "SET UTF-8\nPFX P Y 30\n";
  for (int i = 0; i < 30; ++i) aff += "PFX P 0 p" + std::to_string(i) + " .\n";
  aff += "SFX S Y 30\n";
  for (int i = 0; i < 30; ++i) aff += "SFX S 0 s" + std::to_string(i) + "/T .\n";
  aff += "SFX T Y 30\n";
  for (int i = 0; i < 30; ++i) aff += "SFX T 0 t" + std::to_string(i) + " .\n";
  std::istringstream affIn(aff), dicIn("3\nok\nword/PS\nfine/S\n");
  const AffixFile affixes = ReadAffixFile(affIn, "x.aff");
  DictionaryExpander expander(affixes, dicIn, "x.dic", false, 10000);
  Entries sink;
  sink.ReadAll(expander);
  EXPECT_EQ(sink.oversized, std::vector<std::string>{"word"});
  EXPECT_EQ(expander.counts().oversized, 1u);
  EXPECT_EQ(expander.counts().entries, 3u);
  // "ok", and "fine" with its 30 suffixes, each with 30 more: the skipped
  // entry's forms are neither given nor counted.
  EXPECT_EQ(sink.forms.size(), 1u + 1 + 30 + 900);
  EXPECT_EQ(expander.counts().forms, sink.forms.size());
  EXPECT_EQ(std::count(sink.forms.begin(), sink.forms.end(), "words0"), 0);
  EXPECT_EQ(std::count(sink.forms.begin(), sink.forms.end(), "fines0t0"), 1);
  // An entry that makes exactly the limit passes, each entry counted on its own.
  const auto formsWithin = [&](std::uint64_t limit) {
    std::istringstream in("2\nword/PS\nother/PS\n");
    DictionaryExpander bounded(affixes, in, "x.dic", false, limit);
    Entries forms;
    forms.ReadAll(bounded);
    return forms.oversized.empty();
  };
  std::istringstream one("1\nword/PS\n");
  DictionaryExpander unbounded(affixes, one, "x.dic");
  Collect all;
  unbounded.ReadAll(all);
  EXPECT_TRUE(formsWithin(all.forms.size()));
  EXPECT_FALSE(formsWithin(all.forms.size() - 1));
  // The whole list's forms are bounded too, the skipped entry's counted: the
  // list is refused at the line that passes the bound.
  const auto totalError = [&](std::uint64_t limit) -> std::string {
    std::istringstream in("3\nok\nword/PS\nfine/S\n");
    DictionaryExpander bounded(affixes, in, "x.dic", false, 10000, limit);
    Entries forms;
    try {
      forms.ReadAll(bounded);
    } catch (const SourceError& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(totalError(1 + 10001 + 931), "no error");
  EXPECT_EQ(totalError(5000).rfind("x.dic:3: the affixes make more than 5000 forms by this line", 0), 0u);
  EXPECT_EQ(totalError(1 + 10001 + 930).rfind("x.dic:4: ", 0), 0u);
}

// The forms of FORBIDDENWORD entries are all held while the list is read:
// past the bound on them the list is refused at the line that passes it,
// in the quick pass over forbidden entries as in the full one.
TEST(DictionaryExpander, RefusesAListWhoseForbiddenEntriesMakeTooManyForms) {
  std::string aff = "SET UTF-8\nFORBIDDENWORD !\nSFX S Y 30\n";
  for (int i = 0; i < 30; ++i) aff += "SFX S 0 s" + std::to_string(i) + " .\n";
  std::istringstream affIn(aff);
  const AffixFile affixes = ReadAffixFile(affIn, "x.aff");
  // 31 distinct forms an entry; the third entry's repeat the first's.
  const std::string dic = "5\nok/S\nbad/!S\nworse/!S\nbad/!S\nawful/!S\n";
  const auto forbiddenError = [&](bool forbiddenOnly, std::uint64_t limit) -> std::string {
    std::istringstream in(dic);
    DictionaryExpander bounded(affixes, in, "x.dic", forbiddenOnly, 10000, 1000000, limit);
    Collect forms;
    try {
      bounded.ReadAll(forms);
    } catch (const SourceError& e) {
      return e.what();
    }
    return "no error " + std::to_string(bounded.forbidden().size());
  };
  for (const bool forbiddenOnly : {true, false}) {
    EXPECT_EQ(forbiddenError(forbiddenOnly, 93), "no error 93");
    EXPECT_EQ(forbiddenError(forbiddenOnly, 92).rfind("x.dic:6: the FORBIDDENWORD entries make more than 92 forms", 0),
              0u);
    EXPECT_EQ(forbiddenError(forbiddenOnly, 62).rfind("x.dic:6: ", 0), 0u);
    EXPECT_EQ(forbiddenError(forbiddenOnly, 61).rfind("x.dic:4: ", 0), 0u);
  }
}

TEST(DictionaryExpander, WarnsAboutFlagsHunspellReadsPast) {
  std::istringstream aff("FLAG num\nSFX 1 Y 1\nSFX 1 0 s .\n"), dic("3\n\"A/S\"\nok/1\nab/1,x\n");
  const AffixFile affixes = ReadAffixFile(aff, "x.aff");
  DictionaryExpander expander(affixes, dic, "x.dic");
  Collect sink;
  expander.ReadAll(sink);
  EXPECT_EQ(expander.warningCount(), 2u);
  ASSERT_EQ(expander.warnings().size(), 2u);
  EXPECT_EQ(expander.warnings()[0], "x.dic:2: flag 'S\"' is not a number (FLAG num)");
  EXPECT_EQ(sink.forms, (std::vector<std::string>{"\"A", "ok", "oks", "ab", "abs"}));
}

}  // namespace
}  // namespace lexiprobe::hunspell
