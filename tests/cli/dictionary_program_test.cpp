// The build, verify, info and dump subcommands, run as a user runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/cli/program_runner.h"
#include "tests/cli/real_lists.h"
#include "tests/support/numbered_word.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace lexiprobe::cli_test {
namespace {

TEST(BuildProgram, WritesTheWorkedLayoutAndASummary) {
  TempDirectory dir;
  WriteFile(dir / "list", "at\nand\r\nan\n\nat\n");
  const RunResult run = RunProgram({"build", "-o", dir / "out.lpd", dir / "list"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string image = ReadFile(dir / "out.lpd");
  ASSERT_EQ(image.size(), 63116u);
  EXPECT_EQ(image.substr(128, 8), std::string("\x00\x88\x00\x28\x00\x00\x00\x02", 8));
  EXPECT_EQ(image.substr(24004, 12), std::string("\x00\x00\xF6\x88\x00\x02\x00\x00\xF6\x8A\x00\x01", 12));
  EXPECT_EQ(image.substr(63112), "ntnd");
  EXPECT_THAT(run.err,
              HasSubstr("3 words stored, 0 skipped, 1 duplicates merged, 63116 bytes, largest bucket 2 bytes"));
  // Beside it only its suggestion index and case table; no temporary file is left.
  EXPECT_THAT(run.err, HasSubstr(dir / "out.lps: suggestion index"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out.lps"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out.case"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
  ASSERT_EQ(RunProgram({"build", "--no-index", "-o", dir / "bare.lpd", dir / "list"}).exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "bare.lps"));
}

TEST(BuildProgram, ReportsSkippedWordsAndStrictRefusesThem) {
  TempDirectory dir;
  WriteFile(dir / "list",
            "a\nok\n\xC5\x81\xC3\xB3"
            "d\xC5\xBA\n" +
                std::string(41, 'x') + "\n");
  RunResult run = RunProgram({"build", "-o", dir / "out.lpd", dir / "list"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // "a" is kept: the case table holds the words of one letter.
  EXPECT_THAT(run.err, HasSubstr("2 skipped (1 not in Windows-1252, 1 longer than 40 bytes)"));
  EXPECT_THAT(run.err, HasSubstr(dir / "list:3: \xC5\x81\xC3\xB3"
                                       "d\xC5\xBA"));

  run = RunProgram({"build", "--strict", "-o", dir / "strict.lpd", dir / "list"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr("--strict"));
  EXPECT_FALSE(std::filesystem::exists(dir / "strict.lpd"));
}

TEST(BuildProgram, ReadsStdinAndOtherEncodings) {
  TempDirectory dir;
  RunResult run = RunProgram({"build", "--encoding", "cp1252", "-o", dir / "a.lpd"}, "caf\xE9\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = RunProgram({"build", "--encoding=macroman", "-o", dir / "b.lpd", "-"}, "caf\x8E\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFile(dir / "a.lpd").substr(128), ReadFile(dir / "b.lpd").substr(128));
  EXPECT_EQ(RunProgram({"dump", dir / "a.lpd"}).out, "caf\xC3\xA9\n");
}

// A hunspell .dic with its .aff: the forms are found through the plug-in,
// the stem that needs an affix and the forbidden form are not, and the
// summary counts what was left out and taken out.
TEST(BuildProgram, ExpandsAHunspellDictionary) {
  TempDirectory dir;
  WriteFile(dir / "x.aff",
            "SET UTF-8\nFORBIDDENWORD !\nNEEDAFFIX n\nSFX S Y 1\nSFX S 0 s .\nPFX U Y 1\nPFX U 0 un .\n"
            "PFX X Y 1\nPFX X 0 ex- .\n");
  WriteFile(dir / "x.dic", "5\ndo/US\ncaf\xC3\xA9/S\nstem/nS\nboss/X\nundos/!\n");
  RunResult run = RunProgram({"build", "-o", dir / "x.lpd", dir / "x.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err,
              HasSubstr("x.lpd: 7 words stored, 0 skipped, 1 forms left out (1 with a hyphen), 1 forbidden taken out"));
  EXPECT_THAT(run.err, HasSubstr("left out 1 with a hyphen, first " + dir / "x.dic:5: ex-boss"));
  run = RunProgram({"check", "--dont-suggest", "-d", dir / "x.lpd", "undo", "Dos", "CAF\xC3\x89S", "stems", "boss",
                    "stem", "undos"});
  EXPECT_EQ(run.out,
            "undo: correct\nDos: correct\nCAF\xC3\x89S: correct\nstems: correct\nboss: correct\n"
            "stem: misspelled\nundos: misspelled\n");
  // The stems alone, on request.
  run = RunProgram({"build", "--stems-only", "-o", dir / "s.lpd", dir / "x.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(RunProgram({"dump", dir / "s.lpd"}).out, "boss\ncaf\xC3\xA9\ndo\nstem\n");
}

// An entry that makes more forms than any language's does is skipped and
// counted with its line, and the other entries are stored; --strict refuses it.
TEST(BuildProgram, SkipsAndCountsAnEntryThatMakesTooManyForms) {
  TempDirectory dir;
  // Prefix, suffix and a suffix on the suffix: 101 x 101 x 100 forms at least.
  std::string aff = "SET UTF-8\nPFX P Y 101\n";
  for (int i = 0; i < 101; ++i) aff += "PFX P 0 p" + std::to_string(i) + " .\n";
  aff += "SFX S Y 101\n";
  for (int i = 0; i < 101; ++i) aff += "SFX S 0 s" + std::to_string(i) + "/T .\n";
  aff += "SFX T Y 100\n";
  for (int i = 0; i < 100; ++i) aff += "SFX T 0 t" + std::to_string(i) + " .\n";
  WriteFile(dir / "x.aff", aff);
  WriteFile(dir / "x.dic", "3\nok\nword/PS\nfine/S\n");
  RunResult run = RunProgram({"build", "--no-index", "-o", dir / "x.lpd", dir / "x.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("skipped 1 entries that make more than a million forms (all their forms), first " +
                                 dir / "x.dic:3: word"));
  EXPECT_THAT(run.err, HasSubstr("x.lpd: 10203 words stored, 1 skipped"));
  run = RunProgram({"check", "--dont-suggest", "-d", dir / "x.lpd", "ok", "fines7t9", "word", "words0"});
  EXPECT_EQ(run.out, "ok: correct\nfines7t9: correct\nword: misspelled\nwords0: misspelled\n");
  run = RunProgram({"build", "--strict", "--no-index", "-o", dir / "y.lpd", dir / "x.dic"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr("--strict: 1 words cannot be stored"));
  EXPECT_FALSE(std::filesystem::exists(dir / "y.lpd"));
}

// A form its full slot drops leaves nothing of its spelling behind: the
// case table has lines for stored words alone, whether the form was held
// for a while (the first entry's) or came when the slot was full.
TEST(BuildProgram, AFormDroppedFromAFullSlotLeavesNoCaseLine) {
  TempDirectory dir;
  WriteFile(dir / "x.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 x .\n");
  // 65,535 stems of six letters fill the slot of 'b' and six; the suffixed
  // forms of Bzzzz and Baaaa fall in it too, with a rank above theirs.
  std::string dic = "65538\nBzzzz/S\n";
  for (int n = 0; n < 65535; ++n) {
    std::string stem = testing::NumberedWord("bmaaaa", 2, n);
    if (n == 10) stem[0] = 'B';
    dic += stem + "\n";
  }
  dic += "Baaaa/S\n";
  WriteFile(dir / "x.dic", dic);
  RunResult run = RunProgram({"build", "--no-index", "-o", dir / "x.lpd", dir / "x.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("x.lpd: 65537 words stored, 2 skipped (2 more than 65535 in one slot)"));
  const std::string table = ReadFile(dir / "x.case");
  EXPECT_THAT(table, HasSubstr("\nbzzzz\tBzzzz\n"));
  EXPECT_THAT(table, HasSubstr("\nbaaaa\tBaaaa\n"));
  EXPECT_THAT(table, HasSubstr("\nbmaaak\tBmaaak\n"));
  EXPECT_THAT(table, Not(HasSubstr("bzzzzx")));
  EXPECT_THAT(table, Not(HasSubstr("baaaax")));
  run = RunProgram({"check", "--dont-suggest", "-d", dir / "x.lpd", "Bzzzz", "Bmaaak", "Bzzzzx", "Baaaax"});
  EXPECT_EQ(run.out, "Bzzzz: correct\nBmaaak: correct\nBzzzzx: misspelled\nBaaaax: misspelled\n");
}

// A spelling that comes after its slot is full is still the spelling of a
// stored word when the word was added since the slot was last sorted (gl_ES
// lost "representados" so, keeping only "Representados").
TEST(BuildProgram, ASpellingAfterTheCutOfAWordNotSortedYetIsKept) {
  TempDirectory dir;
  WriteFile(dir / "x.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 g .\n");
  // Enough stems of six letters that the slot of 'b' and six is sorted and
  // cut while the list is read; then Bcdefg, and bcdefg with a suffix.
  std::string dic = "105002\n";
  for (int n = 0; n < 105000; ++n) {
    std::string stem = testing::NumberedWord("bmaaaa", 2, n);
    dic += stem + "\n";
  }
  dic += "Bcdefg\nbcdef/S\n";
  WriteFile(dir / "x.dic", dic);
  RunResult run = RunProgram({"build", "--no-index", "-o", dir / "x.lpd", dir / "x.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(ReadFile(dir / "x.case"), HasSubstr("\nbcdefg\tbcdefg Bcdefg\n"));
  run = RunProgram({"check", "--dont-suggest", "-d", dir / "x.lpd", "bcdefg", "Bcdefg", "BCDEFG"});
  EXPECT_EQ(run.out, "bcdefg: correct\nBcdefg: correct\nBCDEFG: correct\n");
}

// A language that forms compounds: the build writes the parts and their
// manifest beside the dictionary, -d NAME brings them all, and
// --no-compounds checks without them.
TEST(BuildProgram, WritesCompoundPartsThatCheckingJoins) {
  TempDirectory dir;
  WriteFile(dir / "de.aff",
            "SET UTF-8\nCOMPOUNDBEGIN B\nCOMPOUNDMIDDLE M\nCOMPOUNDEND E\nONLYINCOMPOUND O\nCOMPOUNDPERMITFLAG P\n"
            "FORBIDDENWORD F\nCOMPOUNDMIN 2\nSFX j Y 1\nSFX j 0 0/BOP .\n");
  WriteFile(dir / "de.dic", "5\nHand/j\nbuch/MO\nseite/EO\nHaus/j\nHausseite/F\n");
  RunResult run = RunProgram({"build", "-o", dir / "de.lpd", dir / "de.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err,
              HasSubstr("compound parts: de.begin-capital.lpd 2, de.middle.lpd 1, de.end.lpd 1, de.forbidden.lpd 1"));
  ASSERT_TRUE(std::filesystem::exists(dir / "de.compound"));
  const std::vector<std::string> env = {"LEXIPROBE_DICT_PATH=" + dir.path()};
  run = RunProgram({"check", "-d", "de", "Handbuchseite", "HANDSEITE", "handseite", "Hausseite", "Hand"}, "", env);
  EXPECT_EQ(run.out,
            "Handbuchseite: correct\nHANDSEITE: correct\nhandseite: misspelled\nHausseite: misspelled\n"
            "Hand: correct\n");
  run = RunProgram({"check", "--no-compounds", "-d", "de", "Handbuchseite"}, "", env);
  EXPECT_EQ(run.out, "Handbuchseite: misspelled\n");
  // A build of the same name without compounds takes the manifest and
  // every part away.
  WriteFile(dir / "plain", "Hand\n");
  run = RunProgram({"build", "-o", dir / "de.lpd", dir / "plain"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("removed " + dir / "de.middle.lpd of an earlier build"), std::string::npos) << run.err;
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"de.aff", "de.case", "de.dic", "de.lpd", "de.lps", "plain"}));
  EXPECT_EQ(RunProgram({"check", "-d", "de", "Handbuchseite"}, "", env).out, "Handbuchseite: misspelled\n");
  // Without an index, the earlier one goes too: it is another build's.
  run = RunProgram({"build", "--no-index", "-o", dir / "de.lpd", dir / "plain"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "de.lps"));
}

// Word counts rank a compound's parts by the words of the text they begin or
// end (no text holds "Fest" alone here): a compound of common parts comes
// before a rare stored word that is as near, and a rare word one slip away
// (a vowel) does not keep it from being looked for.
TEST(BuildProgram, CountsRankACompoundOfCommonPartsAboveARareWord) {
  TempDirectory dir;
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDBEGIN B\nCOMPOUNDEND E\nONLYINCOMPOUND O\nCOMPOUNDMIN 3\n");
  WriteFile(dir / "de.dic", "5\nFest/B\nplatte/EO\nFettplatte\nFett\nFostplatte\n");
  WriteFile(dir / "counts", "Festplatte 3000\nFettplatte 1\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "plain.lpd", dir / "de.dic"}).exitCode, 0);
  const RunResult run = RunProgram({"build", "-o", dir / "counted.lpd", "--frequency", dir / "counts", dir / "de.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(RunProgram({"suggest", "-d", dir / "plain.lpd", "Feutplatte", "Fistplatte"}).out,
            "Feutplatte: Fettplatte, Fostplatte, Festplatte\nFistplatte: Fostplatte, Festplatte\n");
  EXPECT_EQ(RunProgram({"suggest", "-d", dir / "counted.lpd", "Feutplatte", "Fistplatte"}).out,
            "Feutplatte: Festplatte, Fettplatte, Fostplatte\nFistplatte: Festplatte, Fostplatte\n");
}

// A word that the lists spell in small letters and also with a capital (a
// verb and a name) is offered in small letters, whichever comes first; one
// spelled only with capitals keeps them.
TEST(BuildProgram, SuggestionsTakeTheSmallSpellingOfAWordListedBothWays) {
  TempDirectory dir;
  for (const char* list : {"bouwen\nBouwen\nTuesday\n", "Bouwen\nbouwen\nTuesday\n"}) {
    WriteFile(dir / "list", list);
    ASSERT_EQ(RunProgram({"build", "-o", dir / "nl.lpd", dir / "list"}).exitCode, 0);
    EXPECT_EQ(RunProgram({"suggest", "-d", dir / "nl.lpd", "bouuwen", "tuesdy"}).out,
              "bouuwen: bouwen\ntuesdy: Tuesday\n")
        << list;
  }
  // An elision prefix giving the small form and then one with a capital
  // after the apostrophe: the capitalised one is left out of the case table
  // and must not lend the word its capital.
  WriteFile(dir / "fr.aff", "SET UTF-8\nPFX L Y 2\nPFX L 0 l' .\nPFX L é l'É é\n");
  WriteFile(dir / "fr.dic", "1\nécole/L\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "fr_FR.lpd", dir / "fr.dic"}).exitCode, 0);
  EXPECT_EQ(RunProgram({"suggest", "-d", dir / "fr_FR.lpd", "l'ecole"}).out, "l'ecole: l'école\n");
}

// A rebuild whose parts fill fewer places: the earlier build's other part
// files go, so no compound is joined from them.
TEST(BuildProgram, ARebuildLeavesNoPartOfTheEarlierBuild) {
  TempDirectory dir;
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDFLAG Y\nCOMPOUNDMIN 2\nCOMPOUNDRULE 1\nCOMPOUNDRULE RR\n");
  WriteFile(dir / "de.dic", "3\nhand/Y\nbuch/Y\nzwei/R\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "de.lpd", dir / "de.dic"}).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(dir / "de.middle.lpd"));
  ASSERT_TRUE(std::filesystem::exists(dir / "de.middle.lps"));
  ASSERT_TRUE(std::filesystem::exists(dir / "de.rule-0.lpd"));
  EXPECT_EQ(RunProgram({"check", "-d", dir / "de.lpd", "handbuchhand", "zweizwei"}).out,
            "handbuchhand: correct\nzweizwei: correct\n");
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDBEGIN B\nCOMPOUNDEND E\nCOMPOUNDMIN 2\n");
  WriteFile(dir / "de.dic", "2\nhand/B\nbuch/E\n");
  const RunResult run = RunProgram({"build", "-o", dir / "de.lpd", dir / "de.dic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "de.middle.lpd"));
  EXPECT_FALSE(std::filesystem::exists(dir / "de.middle.lps")) << "nor its index";
  EXPECT_FALSE(std::filesystem::exists(dir / "de.rule-0.lpd"));
  EXPECT_TRUE(std::filesystem::exists(dir / "de.begin.lps"));
  EXPECT_EQ(RunProgram({"check", "--dont-suggest", "-d", dir / "de.lpd", "handbuch", "handbuchhand", "zweizwei"}).out,
            "handbuch: correct\nhandbuchhand: misspelled\nzweizwei: misspelled\n");
}

// Whatever compound limits a build takes, checking takes its manifest:
// hunspell accepts any COMPOUNDMIN and COMPOUNDWORDMAX, and so do both.
TEST(BuildProgram, ChecksTakeTheCompoundLimitsABuildTook) {
  const struct {
    const char* setting;
    const char* handbuch;  // its verdict
  } cases[] = {
      {"COMPOUNDMIN 41", "misspelled"},
      {"COMPOUNDMIN 1000000", "misspelled"},
      {"COMPOUNDWORDMAX 1001", "correct"},
      {"COMPOUNDWORDMAX 1000000", "correct"},
  };
  for (const auto& [setting, handbuch] : cases) {
    TempDirectory dir;
    WriteFile(dir / "de.aff", std::string("SET UTF-8\nCOMPOUNDFLAG Y\n") + setting + "\n");
    WriteFile(dir / "de.dic", "2\nhand/Y\nbuch/Y\n");
    RunResult run = RunProgram({"build", "-o", dir / "de.lpd", dir / "de.dic"});
    ASSERT_EQ(run.exitCode, 0) << setting << ": " << run.err;
    run = RunProgram({"check", "--dont-suggest", "-d", dir / "de.lpd", "handbuch", "hand"});
    EXPECT_EQ(run.out, "handbuch: " + std::string(handbuch) + "\nhand: correct\n") << setting << ": " << run.err;
  }
}

TEST(BuildProgram, ReadsLatin1Lists) {
  TempDirectory dir;
  WriteFile(dir / "swedish", "\xE5r\nk\xF6tt\n");
  RunResult run = RunProgram({"build", "-o", dir / "sv.lpd", dir / "swedish"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(
      run.err,
      HasSubstr(dir / "swedish:1: invalid UTF-8 at byte 1: the list is in another encoding; try --encoding latin1"))
      << run.err;
  run = RunProgram({"build", "--encoding", "latin1", "-o", dir / "sv.lpd", dir / "swedish"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(RunProgram({"dump", dir / "sv.lpd"}).out, "k\xC3\xB6tt\n\xC3\xA5r\n");
}

// -D names the hunspell dictionaries found, and install-dict builds one by
// its name into the user's dictionary folder (or --to FOLDER).
TEST(InstallDictProgram, BuildsAnInstalledHunspellDictionaryByName) {
  TempDirectory dir;
  std::filesystem::create_directories(dir / "hunspell");
  WriteFile(dir / "hunspell/xx_YY.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
  WriteFile(dir / "hunspell/xx_YY.dic", "1\nword/S\n");
  WriteFile(dir / "hunspell/lone.dic", "1\nword\n");  // no .aff: not offered
  const std::vector<std::string> env = {"DICPATH=" + dir / "hunspell", "XDG_DATA_HOME=" + dir / "data"};
  RunResult run = RunProgram({"-D"}, "", env);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t section = run.out.find("HUNSPELL DICTIONARIES");
  ASSERT_NE(section, std::string::npos) << run.out;
  // The path in the system's own spelling (backslashes on Windows).
  const std::size_t listed = run.out.find("\nxx_YY\t", section);
  ASSERT_NE(listed, std::string::npos) << run.out;
  const std::string line = run.out.substr(listed + 1, run.out.find('\n', listed + 1) - listed - 1);
  EXPECT_TRUE(std::filesystem::equivalent(line.substr(6), dir / "hunspell/xx_YY.dic")) << line;
  EXPECT_THAT(run.out, Not(HasSubstr("lone.dic")));  // by its file: the folder the tests run in may spell "lone"

  run = RunProgram({"install-dict", "xx_YY"}, "", env);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("built "));
  ASSERT_TRUE(std::filesystem::exists(dir / "data/lexiprobe/xx_YY.lpd")) << run.err;
  run = RunProgram({"check", "-d", dir / "data/lexiprobe/xx_YY.lpd", "words"});
  EXPECT_EQ(run.out, "words: correct\n");
  // The user's data folder is searched: the name alone finds it.
  run = RunProgram({"check", "-d", "xx_YY", "words"}, "", env);
  EXPECT_EQ(run.out, "words: correct\n") << run.err;

  run = RunProgram({"install-dict", "--to", dir / "elsewhere", dir / "hunspell/xx_YY.dic"}, "", env);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "elsewhere/xx_YY.lpd"));

  run = RunProgram({"install-dict", "zz_ZZ"}, "", env);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr("no hunspell dictionary zz_ZZ (zz_ZZ.dic with zz_ZZ.aff) in " + dir / "hunspell"));
}

struct BadInput {
  const char* name;
  std::vector<std::string> args;  // "DIR" is replaced by the temp folder
  std::string says;
};

class BadInputs : public ::testing::TestWithParam<BadInput> {};

// Inputs that are not what they should be: a one-line message naming the
// file, a nonzero exit, no crash.
TEST_P(BadInputs, GiveAClearErrorAndNonzeroExit) {
  TempDirectory dir;
  WriteFile(dir / "empty", "");
  WriteFile(dir / "garbage", std::string("\x7F"
                                         "ELF\x02\x01\x01\x00\xFF\xFE garbage \x80\x81\n",
                                         22));
  WriteFile(dir / "latin1", "ok\ncaf\xE9\n");
  WriteFile(dir / "huge", "ok\n" + std::string(1 << 20, 'x') + "\n");
  WriteFile(dir / "x.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
  WriteFile(dir / "flags.dic", "2\nwork/S\nplay\n");
  WriteFile(dir / "bad.dic", "two\nwork\n");
  WriteFile(dir / "bad.aff", "SET UTF-8\n");
  std::string truncated(63112 - 10, '\0');
  truncated[129] = '\x88';
  truncated[131] = '\x28';
  WriteFile(dir / "truncated.lpd", truncated);
  std::vector<std::string> args;
  for (std::string arg : GetParam().args) {
    if (arg.rfind("DIR", 0) == 0) arg = dir.path() + arg.substr(3);
    args.push_back(arg);
  }
  const RunResult run = RunProgram(args);
  EXPECT_GT(run.exitCode, 0) << run.err;
  std::string says = GetParam().says;
  if (says.rfind("DIR", 0) == 0) says = dir.path() + says.substr(3);
  // verify tells its findings on stdout, the others on stderr.
  EXPECT_THAT(run.err + run.out, HasSubstr(says)) << run.err << run.out;
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputs,
    ::testing::Values(
        BadInput{"build_missing_list", {"build", "-o", "DIR/o.lpd", "DIR/none"}, "DIR/none: cannot open: No such file"},
        BadInput{"build_directory", {"build", "-o", "DIR/o.lpd", "DIR"}, "DIR: is a directory"},
        BadInput{"build_invalid_utf8", {"build", "-o", "DIR/o.lpd", "DIR/latin1"}, "DIR/latin1:2: invalid UTF-8"},
        BadInput{"build_garbage",
                 {"build", "-o", "DIR/o.lpd", "DIR/garbage"},
                 "DIR/garbage:1: a binary file (it holds NUL bytes), not a word list"},
        BadInput{"build_affix_file",
                 {"build", "-o", "DIR/o.lpd", "DIR/x.aff"},
                 "DIR/x.aff: a hunspell affix file, not a word list"},
        BadInput{"build_flags_without_aff",
                 {"build", "-o", "DIR/o.lpd", "DIR/flags.dic"},
                 "DIR/flags.dic:2: 'work/S' carries affix flags, but there is no "},
        BadInput{"build_dic_without_count",
                 {"build", "-o", "DIR/o.lpd", "DIR/bad.dic"},
                 "DIR/bad.dic:1: the first line of a .dic is its word count"},
        BadInput{"build_lpd_as_list",
                 {"build", "-o", "DIR/o.lpd", "DIR/truncated.lpd"},
                 "DIR/truncated.lpd:1: a binary file"},
        BadInput{"build_huge_line", {"build", "-o", "DIR/o.lpd", "DIR/huge"}, "DIR/huge:2: line longer than"},
        BadInput{"build_bad_encoding", {"build", "--encoding", "ebcdic", "-o", "DIR/o.lpd"}, "unknown encoding"},
        BadInput{
            "build_output_folder_missing", {"build", "-o", "DIR/no/o.lpd", "DIR/empty"}, "DIR/no/o.lpd: cannot create"},
        BadInput{"verify_missing", {"verify", "DIR/none.lpd"}, "DIR/none.lpd: cannot open"},
        BadInput{"verify_directory", {"verify", "DIR"}, "DIR: is a directory"},
        BadInput{"verify_empty", {"verify", "DIR/empty"}, "DIR/empty: not a dictionary: 0 bytes"},
        BadInput{"info_truncated", {"info", "DIR/truncated.lpd"}, "damaged: 63102 bytes, too short for a dictionary"},
        BadInput{"info_garbage", {"info", "DIR/garbage"}, "DIR/garbage: not a dictionary: 22 bytes"},
        BadInput{"dump_empty", {"dump", "DIR/empty"}, "DIR/empty: not a dictionary: 0 bytes"},
        BadInput{"unknown_command", {"frobnicate"}, "unknown command"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST(VerifyProgram, ExitCodesTellSoundFromFlawedFromUnreadable) {
  TempDirectory dir;
  ASSERT_EQ(RunProgram({"build", "-o", dir / "d.lpd"}, "an\nat\n").exitCode, 0);
  RunResult run = RunProgram({"verify", dir / "d.lpd"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, dir / "d.lpd: sound, 2 words\n");
  std::string image = ReadFile(dir / "d.lpd");
  image.replace(63112, 2, "tn");
  WriteFile(dir / "d.lpd", image);
  run = RunProgram({"verify", dir / "d.lpd"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("slot 3978 (first byte 0x61 'a', length 2): tails out of order"));
  EXPECT_EQ(RunProgram({"verify", dir / "missing"}).exitCode, 2);
}

TEST(ExaminePrograms, AFileThatIsNotADictionaryIsSaidToBeNoneInOneLine) {
  // Large enough to hold an index (a program, a picture): read as one, dump
  // would print megabytes of nonsense.
  TempDirectory dir;
  std::string image(200000, '\0');
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>((i * 7919u) >> 3);
  WriteFile(dir / "picture.png", image);
  ASSERT_EQ(RunProgram({"build", "-o", dir / "d.lpd"}, "an\nat\n").exitCode, 0);
  std::string cut = ReadFile(dir / "d.lpd");
  cut.resize(1000);
  WriteFile(dir / "cut.lpd", cut);
  for (const char* command : {"verify", "info", "dump"}) {
    RunResult run = RunProgram({command, dir / "picture.png"});
    EXPECT_EQ(run.exitCode, 2) << command;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_EQ(run.err, std::string("lexiprobe ") + command + ": " + dir / "picture.png" +
                           ": not a dictionary: its header gives headerSize 61645 and maxWordLength 43913, where "
                           "a dictionary has 136 and 40\n");
    // A dictionary cut short is one, damaged: the same exit for all three.
    run = RunProgram({command, dir / "cut.lpd"});
    EXPECT_EQ(run.exitCode, 1) << command << run.err;
  }
}

TEST(InfoProgram, ShowsHeaderFieldsAndCounts) {
  TempDirectory dir;
  ASSERT_EQ(RunProgram({"build", "-o", dir / "d.lpd"}, "an\nat\nand\n").exitCode, 0);
  const RunResult run = RunProgram({"info", dir / "d.lpd"});
  ASSERT_EQ(run.exitCode, 0);
  for (const char* line :
       {"file size:         63116 bytes", "tag:               lexiprobe dictionary\n", "headerSize:        136",
        "maxWordLength:     40", "maxBucketSize:     2", "words:             3", "non-empty buckets: 2",
        "largest bucket:    2 bytes, slot 3978 (first byte 0x61 'a', length 2)"}) {
    EXPECT_THAT(run.out, HasSubstr(line)) << line << "\n" << run.out;
  }
}

// Slots no lookup reads (lengths 1 and 41, a capital first byte) may hold
// anything in a sound file: verify, info and dump all leave them aside.
TEST(ExamineProgram, VerifyInfoAndDumpAgreeOnWhatALookupReads) {
  TempDirectory dir;
  ASSERT_EQ(RunProgram({"build", "-o", dir / "d.lpd"}, "an\nat\nand\n").exitCode, 0);
  EXPECT_EQ(RunProgram({"dump", dir / "d.lpd"}).err, "");  // nothing left aside, nothing to note
  std::string image = ReadFile(dir / "d.lpd");
  const auto setEntry = [&](unsigned first, unsigned length, std::uint32_t offset, std::uint16_t count) {
    const std::size_t at = 136 + 6 * (first * 41 + length - 1);
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<char>(offset >> (24 - 8 * i));
    image[at + 4] = static_cast<char>(count >> 8);
    image[at + 5] = static_cast<char>(count);
  };
  setEntry('a', 1, 0, 7);
  setEntry('a', 41, 5, 9);
  setEntry('A', 2, 0xFFFFFF00u, 100);
  WriteFile(dir / "d.lpd", image);

  const RunResult verify = RunProgram({"verify", dir / "d.lpd"});
  EXPECT_EQ(verify.exitCode, 0) << verify.out;
  EXPECT_THAT(verify.out, HasSubstr("sound, 3 words"));
  const RunResult info = RunProgram({"info", dir / "d.lpd"});
  EXPECT_EQ(info.exitCode, 0) << info.err;
  EXPECT_THAT(info.out, HasSubstr("words:             3\n"));
  EXPECT_THAT(info.out, HasSubstr("unread words:      116 "));
  EXPECT_THAT(info.out, HasSubstr("largest bucket:    2 bytes"));
  const RunResult dump = RunProgram({"dump", dir / "d.lpd"});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(dump.out, "an\nat\nand\n");
  EXPECT_THAT(dump.err, HasSubstr("116 words in slots no lookup reads"));
}

// Every open reserves maxBucketSize + 32 bytes: verify and info say how much.
TEST(ExamineProgram, AReadBufferLargerThanTheLargestBucketIsReported) {
  TempDirectory dir;
  ASSERT_EQ(RunProgram({"build", "-o", dir / "d.lpd"}, "an\nat\n").exitCode, 0);
  std::string image = ReadFile(dir / "d.lpd");
  image.replace(132, 4, std::string("\x00\x00\x03\xE8", 4));  // 1000
  WriteFile(dir / "d.lpd", image);
  RunResult run = RunProgram({"verify", dir / "d.lpd"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.out,
              HasSubstr("note: maxBucketSize 1000 is larger than the largest bucket (2 bytes): every open reserves "
                        "1032 bytes (1.0 KiB) for its read buffer, where 34 bytes would do"));
  EXPECT_THAT(RunProgram({"info", dir / "d.lpd"}).out, HasSubstr("read buffer:       1032 bytes (1.0 KiB) reserved"));

  image.replace(132, 4, std::string("\xFF\xFF\xFF\xDF", 4));  // 4294967263: 4 GiB for each open
  WriteFile(dir / "d.lpd", image);
  run = RunProgram({"verify", dir / "d.lpd"});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_THAT(run.out, HasSubstr("every open reserves 4294967295 bytes (4.0 GiB)"));
}

TEST(HelpProgram, EveryCommandHasHelp) {
  for (const char* command : {"build", "verify", "info", "dump", "check", "list", "pipe"}) {
    const RunResult run = RunProgram({command, "--help"});
    EXPECT_EQ(run.exitCode, 0) << command;
    EXPECT_EQ(run.out.rfind(std::string("usage: lexiprobe"), 0), 0u) << command << ": " << run.out;
  }
  EXPECT_EQ(RunProgram({"--help"}).exitCode, 0);
}

// Built from each real list: sound, and dump gives back every word of the
// list in small letters.
class RealListRoundTrip : public ::testing::TestWithParam<RealList> {};

TEST_P(RealListRoundTrip, BuildsSoundAndDumpsTheWordsLowerCased) {
  const RealList& list = GetParam();
  if (!std::filesystem::exists(list.path)) GTEST_SKIP() << list.path << " not installed";
  TempDirectory dir;
  const RunResult build = RunProgram({"build", "-o", dir / "d.lpd", list.path});
  ASSERT_EQ(build.exitCode, 0) << build.err;
  const RunResult verify = RunProgram({"verify", dir / "d.lpd"});
  EXPECT_EQ(verify.exitCode, 0) << verify.out;
  const RunResult dump = RunProgram({"dump", dir / "d.lpd"});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;

  std::set<std::string> dumped;
  std::size_t start = 0;
  for (std::size_t end; (end = dump.out.find('\n', start)) != std::string::npos; start = end + 1) {
    dumped.insert(dump.out.substr(start, end - start));
  }
  std::set<std::string> expected;
  for (const ListEntry& word : ReadRealList(list.path)) {
    if (word.cp1252.size() >= 2) expected.insert(LowerUtf8(word.utf8));
  }
  EXPECT_EQ(dumped.size(), expected.size());
  std::vector<std::string> missing;
  std::set_difference(expected.begin(), expected.end(), dumped.begin(), dumped.end(), std::back_inserter(missing));
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

INSTANTIATE_TEST_SUITE_P(Lists, RealListRoundTrip, ::testing::ValuesIn(RealLists()),
                         [](const ::testing::TestParamInfo<RealList>& info) { return info.param.name; });

}  // namespace
}  // namespace lexiprobe::cli_test
