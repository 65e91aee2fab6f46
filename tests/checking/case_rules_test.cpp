#include "checking/case_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "checking/case_ruled_checker.h"
#include "dictfile/case_table.h"
#include "dictformat/layout.h"
#include "dictformat/normalise.h"
#include "fake_checker.h"
#include "tests/support/temp_directory.h"
#include "text/cp1252_case.h"
#include "text/input_error.h"

namespace lexiprobe::checking {
namespace {

using testing::TempDirectory;

// A list's spellings: '=' before one marks it KEEPCASE, '!' forbidden.
dictfile::CaseTable TableOf(const std::vector<std::string>& spellings, const TempDirectory& dir,
                            bool checkSharps = false) {
  dictfile::CaseTableWriter writer;
  writer.SetCheckSharps(checkSharps);
  for (const std::string& s : spellings) {
    if (s[0] == '!') {
      writer.Forbid(s.substr(1));
    } else if (s[0] == '=') {
      writer.Add(s.substr(1), true);
    } else {
      writer.Add(s, false);
    }
  }
  const std::string path = dir / "t.case";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  EXPECT_TRUE(out != nullptr && writer.Write(out));
  std::fclose(out);
  dictfile::CaseTable table;
  EXPECT_TRUE(table.Load(path));
  return table;
}

// As the checker asks: the word's line, or an elided word's spellings without one.
bool Allowed(const dictfile::CaseTable& table, const std::string& word) {
  const std::string lowered = text::Cp1252Lowered(word);
  std::string line(table.Find(lowered));
  if (line.empty()) line = table.ElidedCapitals(lowered);
  return CaseAllows(word, line, table.checkSharps());
}

// Each entry (as a list spells it) against texts, as hunspell judges them.
TEST(CaseRules, AWordIsTakenOnlyInTheCasingsItsEntryAllows) {
  const struct {
    std::vector<std::string> entries;
    const char* text;
    bool allowed;
  } cases[] = {
      // An entry in small letters: small, capitalised, capitals.
      {{"house"}, "house", true},
      {{"house"}, "House", true},
      {{"house"}, "HOUSE", true},
      {{"house"}, "hOuse", false},
      {{"house"}, "HOuse", false},
      // A capitalised entry: as spelled and in capitals.
      {{"Monday"}, "Monday", true},
      {{"Monday"}, "MONDAY", true},
      {{"Monday"}, "monday", false},
      {{"Monday"}, "mONDAY", false},
      // Capitals: only so.
      {{"NASA"}, "NASA", true},
      {{"NASA"}, "Nasa", false},
      {{"NASA"}, "nasa", false},
      // Inner capitals: as written and in capitals.
      {{"McDonald"}, "McDonald", true},
      {{"McDonald"}, "MCDONALD", true},
      {{"McDonald"}, "Mcdonald", false},
      {{"McDonald"}, "mcdonald", false},
      {{"JavaScript"}, "javaScript", false},
      {{"iPod"}, "iPod", true},
      {{"iPod"}, "IPOD", true},
      {{"iPod"}, "Ipod", false},
      // Both spellings listed: each allows its own.
      {{"polish", "Polish"}, "polish", true},
      {{"polish", "Polish"}, "Polish", true},
      {{"polish", "Polish"}, "POLISH", true},
      // The possessive of a word in capitals.
      {{"NASA's"}, "NASA's", true},
      {{"NASA's"}, "NASA'S", true},
      {{"NASA's"}, "Nasa's", false},
      {{"NASA's"}, "nasa's", false},
      {{"science's"}, "SCIENCE's", false},
      {{"science's"}, "SCIENCE'S", true},
      {{"science's"}, "Science's", true},
      {{"I'm"}, "i'm", false},
      {{"I'm"}, "I'M", true},
      // An elided head and a capitalised rest.
      {{"sant'Elia"}, "SANT'ELIA", true},
      {{"sant'Elia"}, "Sant'Elia", false},
      // Elided words whose capitals stand first or after the apostrophe
      // (left out of the table when spelled small too), and those that are not.
      {{"l'acqua", "l'Acqua", "L'Acqua"}, "L'Acqua", true},
      {{"l'acqua", "l'Acqua", "L'Acqua"}, "l'Acqua", true},
      {{"l'acqua", "l'Acqua", "L'Acqua"}, "L'ACQUA", true},
      {{"l'acqua", "l'Acqua", "L'Acqua"}, "l'aCqua", false},
      {{"l'acqua", "l'Acqua", "L'Acqua", "L'Italia"}, "l'italia", false},
      {{"l'acqua", "l'Acqua", "L'Acqua", "L'Italia"}, "L'Italia", true},
      {{"l'acqua", "l'Acqua", "L'Acqua", "L'Italia"}, "l'Italia", false},
      {{"l'acqua", "l'ACQUA"}, "l'Acqua", false},
      // A rest of one letter is elided as a longer one is (c'è, C'è).
      {{"l'acqua", "L'acqua"}, "l'Acqua", true},
      {{"c'\xE8", "C'\xE8"}, "c'\xC8", true},
      {{"c'\xE8", "C'\xE8"}, "C'\xC8", true},
      {{"c'\xE8", "C'\xE8"}, "c'\xE8", true},
      // KEEPCASE: as spelled alone.
      {{"=ipod"}, "ipod", true},
      {{"=ipod"}, "Ipod", false},
      {{"=ipod"}, "IPOD", false},
      {{"=Foo"}, "Foo", true},
      {{"=Foo"}, "FOO", false},
      {{"=McBar"}, "MCBAR", false},
      {{"=ipod", "ipod"}, "IPOD", true},
      // Forbidden spellings: never, nor the capitals of a forbidden capitalised one.
      {{"ijs", "IJs", "!Ijs"}, "ijs", true},
      {{"ijs", "IJs", "!Ijs"}, "IJs", true},
      {{"ijs", "IJs", "!Ijs"}, "Ijs", false},
      {{"ijs", "IJs", "!Ijs"}, "IJS", false},
      {{"ftp", "!FTP"}, "FTP", false},
      {{"ftp", "!FTP"}, "Ftp", true},
      // An apostrophe at the end elides nothing: a spelling that keeps its case stays so.
      {{"=foo'"}, "FOO'", false},
      {{"foo'"}, "FOO'", true},
      // Characters without case count with the capitals.
      {{"2nd"}, "2ND", true},
      {{"2nd"}, "2Nd", false},
      {{"stra\xDF"
        "e"},
       "STRA\xDF"
       "E",
       true},
      {{"Stra\xDF"
        "e"},
       "STRA\xDF"
       "E",
       true},
      // Letters beyond ASCII.
      {{"\xE9t\xE9"}, "\xC9t\xE9", true},
      {{"\xE9t\xE9"}, "\xC9T\xC9", true},
      {{"\xC9mile"}, "\xE9mile", false},
      {{"\x9A"
        "koda"},
       "\x8A"
       "KODA",
       true},
  };
  TempDirectory dir;
  for (const auto& c : cases) {
    const dictfile::CaseTable table = TableOf(c.entries, dir);
    std::string entries;
    for (const std::string& e : c.entries) entries += e + " ";
    EXPECT_EQ(Allowed(table, c.text), c.allowed) << "entries " << entries << "text " << c.text;
  }
}

TEST(CaseRules, CheckSharpsLetsAKeptWordWithSharpSBeCapitalised) {
  TempDirectory dir;
  EXPECT_FALSE(Allowed(TableOf({"=fu\xDF"}, dir), "Fu\xDF"));
  const dictfile::CaseTable sharps = TableOf({"=fu\xDF"}, dir, true);
  EXPECT_TRUE(Allowed(sharps, "Fu\xDF"));
  EXPECT_FALSE(Allowed(sharps, "FU\xDF"));
}

TEST(CaseRules, AWordInAnotherCaseIsOfferedInTheCasingsItsEntryAllows) {
  const struct {
    std::vector<std::string> entries;
    const char* text;
    std::vector<std::string> offered;
  } cases[] = {
      {{"Monday"}, "monday", {"Monday"}},
      {{"NASA"}, "nasa", {"NASA"}},
      {{"NASA"}, "Nasa", {"NASA"}},
      {{"McDonald"}, "mcdonald", {"McDonald"}},
      {{"McDonald"}, "Mcdonald", {"McDonald"}},
      {{"house"}, "hOuse", {"house"}},
      {{"house"}, "HOuse", {"house"}},
      {{"polish", "Polish"}, "pOlish", {"polish", "Polish"}},
      {{"NASA's"}, "Nasa's", {"NASA's"}},
      {{"Monday"}, "Monday", {}},
  };
  TempDirectory dir;
  for (const auto& c : cases) {
    const dictfile::CaseTable table = TableOf(c.entries, dir);
    std::vector<std::string> offered;
    AllowedCasings(c.text, table.Find(text::Cp1252Lowered(c.text)), false, offered);
    if (CaseAllows(c.text, table.Find(text::Cp1252Lowered(c.text)), false)) offered.clear();
    EXPECT_EQ(offered, c.offered) << c.text;
  }
}

TEST(CaseTable, FindsEveryLineOfALargeTableAndNoOther) {
  TempDirectory dir;
  std::vector<std::string> spellings;
  for (int i = 0; i < 3000; ++i) spellings.push_back("W" + std::to_string(i * 7) + "x");
  const dictfile::CaseTable table = TableOf(spellings, dir);
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(table.Find("w" + std::to_string(i * 7) + "x"), "W" + std::to_string(i * 7) + "x") << i;
    EXPECT_EQ(table.Find("w" + std::to_string(i * 7 + 1) + "x"), "") << i;
  }
  EXPECT_EQ(table.Find(""), "");
  EXPECT_EQ(table.Find("zzz"), "");
}

TEST(CaseTable, ASpellingInSmallLettersIsWrittenOnlyBesideAnother) {
  TempDirectory dir;
  dictfile::CaseTableWriter writer;
  for (const char* w : {"house", "Polish", "polish", "=ipod", "ftp", "!FTP", "!Gone"}) {
    if (w[0] == '=') {
      writer.Add(w + 1, true);
    } else if (w[0] == '!') {
      writer.Forbid(w + 1);
    } else {
      writer.Add(w, false);
    }
  }
  const std::string path = dir / "t.case";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(writer.Write(out));
  std::fclose(out);
  EXPECT_EQ(testing::ReadFile(path), "lexiprobe case forms 1\n\nftp\tftp !FTP\nipod\t=ipod\npolish\tpolish Polish\n");
  EXPECT_EQ(writer.lines(), 3u);
}

TEST(CaseTable, ElidedSpellingsTheRulesGiveBackHaveNoLine) {
  TempDirectory dir;
  dictfile::CaseTableWriter writer;
  for (const char* w : {"L'Acqua", "l'acqua", "l'Acqua", "L'Italia", "dell'Est", "l'ora"}) writer.Add(w, false);
  const std::string path = dir / "t.case";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(writer.Write(out));
  std::fclose(out);
  EXPECT_EQ(testing::ReadFile(path),
            "lexiprobe case forms 1\nelided-capitals\n\ndell'est\tdell'Est\nl'italia\tL'Italia\n");
}

TEST(CaseTable, SaysWhichSlotsTheBuildFoundFull) {
  TempDirectory dir;
  dictfile::CaseTableWriter writer;
  writer.SetFullSlots({SlotOf(NormaliseByte('d'), 13), SlotOf(NormaliseByte('A'), 4)});
  const std::string path = dir / "t.case";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(writer.Write(out));
  std::fclose(out);
  dictfile::CaseTable table;
  ASSERT_TRUE(table.Load(path));
  EXPECT_TRUE(table.InFullSlot("dell'archivio"));
  EXPECT_TRUE(table.InFullSlot("Dell'Archivio"));
  EXPECT_TRUE(table.InFullSlot("abcd"));
  EXPECT_FALSE(table.InFullSlot("dell'acqua"));
  EXPECT_FALSE(table.InFullSlot("e"));
}

TEST(CaseTable, AFileThatIsNoTableIsRefusedByName) {
  TempDirectory dir;
  dictfile::CaseTable table;
  EXPECT_FALSE(table.Load(dir / "absent.case"));
  for (const char* bytes :
       {"", "lexiprobe case forms 2\n\n", "lexiprobe case forms 1\n", "lexiprobe case forms 1\n\nab\tAb"}) {
    testing::WriteFile(dir / "bad.case", bytes);
    try {
      table.Load(dir / "bad.case");
      ADD_FAILURE() << "taken: " << bytes;
    } catch (const text::InputError& error) {
      EXPECT_NE(std::string(error.what()).find("bad.case"), std::string::npos) << error.what();
    }
  }
}

// Through the checker: the plug-in's folded answer first, then the rules.
TEST(CaseRuledChecker, HoldsTheFoldedAnswerToTheTable) {
  TempDirectory dir;
  FakeChecker folded({"monday", "house"});
  CaseRuledChecker checker(folded, TableOf({"Monday"}, dir), dir / "t.case");
  EXPECT_EQ(checker.Probe("Monday"), WordChecker::kFound);
  EXPECT_EQ(checker.Probe("monday"), WordChecker::kNotFound);
  EXPECT_EQ(checker.Probe("HOUSE"), WordChecker::kFound);
  EXPECT_EQ(checker.Probe("hoUSE"), WordChecker::kNotFound);
  EXPECT_EQ(checker.Probe("wrld"), WordChecker::kNotFound);
  std::vector<std::string> casings;
  checker.CasingsFor("monday", casings);
  EXPECT_EQ(casings, std::vector<std::string>{"Monday"});
  checker.CasingsFor("wrld", casings);
  EXPECT_TRUE(casings.empty());
}

// Words of one letter: the plug-in has no answer for them, the table lists
// those of the lists with their marks, and they keep to the case rules.
TEST(CaseRuledChecker, JudgesWordsOfOneLetterByTheTablesList) {
  TempDirectory dir;
  dictfile::CaseTableWriter writer;
  writer.SetListsLetters();
  writer.AddLetter("a", false);
  writer.AddLetter("I", false);
  writer.AddLetter("x", true);  // KEEPCASE
  writer.AddLetter("q", false);
  writer.ForbidLetter("q");  // forbidden wins over plain
  writer.AddLetter("z", false);
  writer.AddLetter("z", true);   // plain wins over KEEPCASE
  writer.AddLetter("!", false);  // no letter the setting can hold
  writer.AddLetter("\xE9", false);
  dictfile::CaseTable table;
  table.Parse(writer.Text(), "t.case");
  EXPECT_EQ(table.letters(), "I a !q =x z \xE9");
  const struct {
    const char* word;
    int rules, folding;
  } cases[] = {
      {"a", WordChecker::kFound, WordChecker::kFound},       {"A", WordChecker::kFound, WordChecker::kFound},
      {"I", WordChecker::kFound, WordChecker::kFound},       {"i", WordChecker::kNotFound, WordChecker::kFound},
      {"x", WordChecker::kFound, WordChecker::kFound},       {"X", WordChecker::kNotFound, WordChecker::kFound},
      {"q", WordChecker::kNotFound, WordChecker::kNotFound}, {"Z", WordChecker::kFound, WordChecker::kFound},
      {"\xC9", WordChecker::kFound, WordChecker::kFound},    {"b", WordChecker::kNotFound, WordChecker::kNotFound},
      {"!", WordChecker::kNotFound, WordChecker::kNotFound},
  };
  FakeChecker folded({});
  CaseRuledChecker rules(folded, table, "");
  CaseRuledChecker folding(folded, table, "", false);
  for (const auto& c : cases) {
    EXPECT_EQ(rules.Probe(c.word), c.rules) << c.word;
    EXPECT_EQ(folding.Probe(c.word), c.folding) << c.word;
  }
  EXPECT_TRUE(folded.asked.empty());  // the plug-in is not asked
  // A table of an older build lists none: the plug-in's no answer stands.
  CaseRuledChecker older(folded, TableOf({"Monday"}, dir), dir / "t.case");
  EXPECT_EQ(older.Probe("b"), WordChecker::kNoAnswer);
}

}  // namespace
}  // namespace lexiprobe::checking
