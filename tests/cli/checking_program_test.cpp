// check, suggest, -l and -a, run as users and editors run them: every answer
// comes from the plug-in, loaded by minihost inside the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/cli/program_runner.h"

using ::testing::HasSubstr;

namespace lexiprobe::cli_test {
namespace {

// What an editor sends, line by line, each with the lines it must read back
// before it sends the next.
using Exchange = std::vector<std::pair<std::string, std::vector<std::string>>>;

void Converse(Conversation& editor, const Exchange& exchange) {
  std::string line;
  for (const auto& [sent, expected] : exchange) {
    editor.Send(sent);
    for (const std::string& want : expected) {
      ASSERT_TRUE(editor.ReadLine(line)) << "no answer to " << sent;
      EXPECT_EQ(line, want) << "answering " << sent;
    }
  }
}

class CheckingProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "words", "hello\nworld\ndon't\ncaf\xC3\xA9\nna\xC3\xAFve\n");
    ASSERT_EQ(RunProgram({"build", "-o", dict, dir / "words"}).exitCode, 0);
  }
  TempDirectory dir;
  std::string dict = dir / "small.lpd";
};

TEST_F(CheckingProgram, CheckGivesOneVerdictPerWordAndExitsOneOnAMisspelling) {
  RunResult run = RunProgram({"check", "-d", dict, "Hello", "WORLD", "Caf\xC3\xA9", "don\xE2\x80\x99t"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Hello: correct\nWORLD: correct\nCaf\xC3\xA9: correct\ndon\xE2\x80\x99t: correct\n");
  run = RunProgram({"check", "-d", dict, "hello", "wrld", "I",
                    "\xC5\x81\xC3\xB3"
                    "d\xC5\xBA",
                    std::string(41, 'x')});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out,
            "hello: correct\nwrld: misspelled, suggestions: world\n"
            "I: misspelled\n"
            "\xC5\x81\xC3\xB3"
            "d\xC5\xBA: misspelled (not in Windows-1252)\n" +
                std::string(41, 'x') + ": misspelled (longer than 40 bytes)\n");
}

// Words of one letter are too short for the dictionary; its case table
// keeps those of the list, and they are judged as hunspell judges them: a
// letter the list has, in the casings its spelling allows.
TEST_F(CheckingProgram, WordsOfOneLetterAreThoseOfTheList) {
  WriteFile(dir / "letters", "hello\na\nI\nx\n\xC3\xA9\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "letters.lpd", dir / "letters"}).exitCode, 0);
  const struct {
    const char* text;
    bool correct;
  } cases[] = {
      {"a", true},  {"A", true},  {"I", true},        {"i", false},       {"x", true},         {"X", true},
      {"b", false}, {"B", false}, {"\xC3\xA9", true}, {"\xC3\x89", true}, {"\xC3\xBC", false},
  };
  std::string text, flagged;
  for (const auto& c : cases) {
    text += std::string(c.text) + " ";
    if (!c.correct) flagged += std::string(c.text) + "\n";
  }
  RunResult run = RunProgram({"-l", "-d", dir / "letters.lpd"}, text + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, flagged);
  run = RunProgram({"-l", "--fold-case", "-d", dir / "letters.lpd"}, text + "\n");
  EXPECT_EQ(run.out, "b\nB\n\xC3\xBC\n");
  // A dictionary without its case table knows no letters: every one is taken.
  std::filesystem::remove(std::filesystem::path(dir / "letters.case"));
  run = RunProgram({"check", "-d", dir / "letters.lpd", "b"});
  EXPECT_EQ(run.out, "b: correct (one letter: the plug-in gives no answer)\n");
}

// The longest word a lookup takes is looked up, one byte more is not.
TEST_F(CheckingProgram, AFortyByteWordIsLookedUpAndOneOfFortyOneIsTooLong) {
  const std::string forty(40, 'q');
  WriteFile(dir / "long", forty + "\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "long.lpd", dir / "long"}).exitCode, 0);
  const RunResult run = RunProgram({"check", "-d", dir / "long.lpd", forty, std::string(39, 'q') + "r", forty + "q"});
  EXPECT_EQ(run.out, forty + ": correct\n" + std::string(39, 'q') + "r: misspelled, suggestions: " + forty + "\n" +
                         forty + "q: misspelled (longer than 40 bytes)\n");
}

TEST_F(CheckingProgram, TheDefaultDictionaryIsFoundBesideTheProgram) {
  const RunResult run = RunProgram({"check", "necessary", "neccessary"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out.rfind("necessary: correct\nneccessary: misspelled, suggestions: necessary", 0), 0u) << run.out;
  const RunResult listed = RunProgram({"-D"});
  EXPECT_THAT(listed.out, HasSubstr("en_US\t"));
}

TEST_F(CheckingProgram, NamesAreFoundInTheSearchPath) {
#ifdef _WIN32
  const std::string separator = ";";  // a drive letter takes the colon
#else
  const std::string separator = ":";
#endif
  const RunResult run =
      RunProgram({"check", "-d", "small", "world"}, "", {"LEXIPROBE_DICT_PATH=/nonexistent" + separator + dir.path()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const RunResult missing = RunProgram({"check", "-d", "nosuch", "world"}, "", {"LEXIPROBE_DICT_PATH=" + dir.path()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_THAT(missing.err, HasSubstr("nosuch: no such dictionary"));
}

TEST_F(CheckingProgram, SeveralDictionariesAndAPersonalListEachAnswer) {
  WriteFile(dir / "more", "wrld\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "more.lpd", dir / "more"}).exitCode, 0);
  WriteFile(dir / "personal", "blorp\n");
  const RunResult run =
      RunProgram({"check", "-d", dict, "-d", dir / "more.lpd", "-p", dir / "personal", "world", "wrld", "Blorp", "zz"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, "world: correct\nwrld: correct\nBlorp: correct\nzz: misspelled\n");
}

// A personal list's words are taken in the casings their spellings allow,
// as hunspell takes them: in small letters every casing, capitalised as
// written and in capitals, any other spelling as written and in capitals.
TEST_F(CheckingProgram, PersonalWordsKeepToTheCasingsOfTheirSpelling) {
  WriteFile(dir / "personal", "zorpa\nZorpb\nZORPC\nMcZorp\n");
  const struct {
    const char* text;
    bool correct;
  } cases[] = {
      {"zorpa", true},  {"Zorpa", true},  {"ZORPA", true},   {"zOrpa", false},  {"Zorpb", true},
      {"ZORPB", true},  {"zorpb", false}, {"ZORPC", true},   {"Zorpc", false},  {"zorpc", false},
      {"McZorp", true}, {"MCZORP", true}, {"Mczorp", false}, {"mczorp", false},
  };
  std::string text, flagged;
  for (const auto& c : cases) {
    text += std::string(c.text) + " ";
    if (!c.correct) flagged += std::string(c.text) + "\n";
  }
  RunResult run = RunProgram({"-l", "-d", dict, "-p", dir / "personal"}, text + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, flagged);
  // --fold-case takes them in every casing, as the dictionaries' words.
  run = RunProgram({"-l", "--fold-case", "-d", dict, "-p", dir / "personal"}, text + "\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(CheckingProgram, ListPrintsMisspelledWordsInOrderAndExitsZero) {
  WriteFile(dir / "a.txt", "Hello wrld, caf\xC3\xA9 and\r\nnaive na\xC3\xAFve\n");
  WriteFile(dir / "b.txt", "world zzz\n");
  RunResult run = RunProgram({"-l", "-d", dict, dir / "a.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "wrld\nand\nnaive\n");
  run = RunProgram({"list", "-d", dict, dir / "a.txt", dir / "b.txt"});
  EXPECT_EQ(run.out, dir / "a.txt:wrld\n" + dir / "a.txt:and\n" + dir / "a.txt:naive\n" + dir / "b.txt:zzz\n");
  run = RunProgram({"-l", "-d", dict}, "hello wrold\n");
  EXPECT_EQ(run.out, "wrold\n");
  run = RunProgram({"-l", "-d", dict, "--encoding", "cp1252"}, "caf\xE9 cafe\n");
  EXPECT_EQ(run.out, "cafe\n");
}

TEST_F(CheckingProgram, ALineThatIsNotUtf8IsReadAsWindows1252) {
  // What an editor that takes this for an older ispell sends: Latin-1. The
  // words come back in its bytes, and nothing else is said.
  WriteFile(dir / "latin1.txt", "hello\ncaf\xE9 caff\xE9 wrld\nzzz\n");
  RunResult run = RunProgram({"-l", "-d", dict, dir / "latin1.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "caff\xE9\nwrld\nzzz\n");
  EXPECT_EQ(run.err, "");
  run = RunProgram({"-a", "-d", dict},
                   "caf\xE9 caff\xE9\n^na\xEFve na\xEF"
                   "f\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Suggestions come back in the line's bytes too.
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
            "*\n& caff\xE9 1 5: caf\xE9\n\n*\n& na\xEF"
            "f 1 7: na\xEFve\n\n");
  EXPECT_EQ(run.err, "");
#ifndef _WIN32
  // On Windows arguments arrive as UTF-16 and cannot carry such bytes.
  run = RunProgram({"check", "-d", dict, "caf\xE9"});
  EXPECT_EQ(run.out, "caf\xE9: correct\n");
#endif
}

TEST_F(CheckingProgram, ListTakesTheFlagsEditorsPass) {
  // flyspell runs "-l" with what it gives "-a".
  const RunResult run = RunProgram(
      {"-l", "-B", "-m", "-C", "-T", "plain", "--encoding=utf-8", "-i", "utf-8", "-d", dict}, "hello wrld\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "wrld\n");
}

TEST_F(CheckingProgram, CheckListAndPipeTreatEveryTokenAlike) {
  WriteFile(dir / "mixed", "x86\nmp3\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "mixed.lpd", dir / "mixed"}).exitCode, 0);
  const std::string line = "x86 x87 1984 https://wrld.example/ wrld@example.org /wrld/path";
  RunResult run =
      RunProgram({"check", "--dont-suggest", "-d", dir / "mixed.lpd", "x86", "x87", "1984", "https://wrld.example/"});
  EXPECT_EQ(run.out,
            "x86: correct\nx87: misspelled\n1984: correct (not a word: not checked)\n"
            "https://wrld.example/: correct (not a word: not checked)\n");
  run = RunProgram({"-l", "-d", dir / "mixed.lpd"}, line + "\n");
  EXPECT_EQ(run.out, "x87\n");
  run = RunProgram({"-a", "--dont-suggest", "-d", dir / "mixed.lpd"}, line + "\n");
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), "*\n# x87 4\n\n");
}

TEST_F(CheckingProgram, LanguageRulesFollowTheDictionarysName) {
  WriteFile(dir / "fr", "\xC3\xA9t\xC3\xA9\nest\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "fr_FR.lpd", dir / "fr"}).exitCode, 0);
  WriteFile(dir / "de",
            "Stra\xC3\x9F"
            "e\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "de_DE.lpd", dir / "de"}).exitCode, 0);
  RunResult run = RunProgram(
      {"check", "--dont-suggest", "-d", dir / "fr_FR.lpd", "L\xE2\x80\x99\xC3\xA9t\xC3\xA9", "qu'est", "x'est"});
  EXPECT_EQ(run.out,
            "L\xE2\x80\x99\xC3\xA9t\xC3\xA9: correct (an elision: the rest is found)\n"
            "qu'est: correct (an elision: the rest is found)\nx'est: misspelled\n");
  run = RunProgram({"-l", "-d", dir / "de_DE.lpd"}, "STRASSE Strasse STRAssE\n");
  EXPECT_EQ(run.out, "Strasse\nSTRAssE\n");
  // --lang says it where the name does not.
  std::filesystem::copy_file(dir / "fr_FR.lpd", dir / "mine.lpd");
  run = RunProgram({"-l", "-d", dir / "mine.lpd"}, "l'\xC3\xA9t\xC3\xA9\n");
  EXPECT_EQ(run.out, "l'\xC3\xA9t\xC3\xA9\n");
  run = RunProgram({"-l", "--lang", "fr", "-d", dir / "mine.lpd"}, "l'\xC3\xA9t\xC3\xA9\n");
  EXPECT_EQ(run.out, "");
}

// French is typed on AZERTY, where z is beside e: aucunz is aucune first
// there, and on QWERTY, where the two slips cost alike, aucun.
TEST_F(CheckingProgram, SuggestionsTakeTheSlipsOfTheLanguagesKeyboard) {
  WriteFile(dir / "fr", "aucun\naucune\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "fr_FR.lpd", dir / "fr"}).exitCode, 0);
  ASSERT_EQ(RunProgram({"build", "-o", dir / "mine.lpd", dir / "fr"}).exitCode, 0);
  EXPECT_EQ(RunProgram({"check", "-d", dir / "fr_FR.lpd", "aucunz"}).out,
            "aucunz: misspelled, suggestions: aucune, aucun\n");
  EXPECT_EQ(RunProgram({"check", "-d", dir / "mine.lpd", "aucunz"}).out,
            "aucunz: misspelled, suggestions: aucun, aucune\n");
  EXPECT_EQ(RunProgram({"check", "--lang", "fr", "-d", dir / "mine.lpd", "aucunz"}).out,
            "aucunz: misspelled, suggestions: aucune, aucun\n");
}

// A dictionary whose buckets the file no longer holds: it opens (header and
// index are whole), and every lookup past the cut fails.
std::string CutDictionary(const TempDirectory& dir, const std::string& dict) {
  const std::string cut = dir / "cut.lpd";
  std::string bytes = ReadFile(dict);
  bytes.resize(136 + 256 * 41 * 6);
  WriteFile(cut, bytes);
  return cut;
}

TEST_F(CheckingProgram, ADamagedDictionaryIsToldOnceAtTheEndAndEveryLineAnswered) {
  const std::string cut = CutDictionary(dir, dict);
  RunResult run = RunProgram({"-a", "-d", cut}, "hello wrld\nworld\n");
  EXPECT_EQ(run.exitCode, 2);
  // wrld's bucket is empty: it is read from the index alone and not found.
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), "# hello 0\n# wrld 6\n\n# world 0\n\n");
  // The advice names the file as found (with the system's separators).
  const std::string told = "lexiprobe pipe: " + cut +
                           ": the dictionary is damaged: the file ends before the bucket "
                           "(host code 0x80041009); 2 lookups failed; run lexiprobe verify ";
  EXPECT_EQ(run.err.substr(0, told.size()), told) << run.err;
  const std::size_t firstEnd = run.err.find('\n');
  ASSERT_NE(firstEnd, std::string::npos) << run.err;
  EXPECT_EQ(run.err.substr(firstEnd - 7, 8), "cut.lpd\n") << run.err;
  // And, once, that the copy has no case table beside it.
  EXPECT_NE(run.err.find("cut.lpd: no case table beside it", firstEnd), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  run = RunProgram({"-l", "-d", cut, "-d", dict}, "hello wrld\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "wrld\n") << "the other dictionary still answers";
  EXPECT_THAT(run.err, HasSubstr("damaged"));
  run = RunProgram({"check", "-d", cut, "hello"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "hello: misspelled (the dictionary could not be read)\n");
  EXPECT_THAT(run.err, HasSubstr("lexiprobe verify"));
  run = RunProgram({"suggest", "-d", cut, "hello"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr("lexiprobe verify"));
}

// A part file whose buckets cannot be read is told as a damaged dictionary
// is, naming the part file: the compounds it would have made are
// misspelled for a reason, and the exit status says so.
TEST_F(CheckingProgram, ADamagedPartFileIsToldAsADamagedDictionaryIs) {
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDFLAG Y\nCOMPOUNDMIN 2\n");
  WriteFile(dir / "de.dic", "2\nhand/Y\nbuch/Y\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "de.lpd", dir / "de.dic"}).exitCode, 0);
  ASSERT_EQ(RunProgram({"check", "-d", dir / "de.lpd", "handbuch"}).out, "handbuch: correct\n");
  std::filesystem::rename(CutDictionary(dir, dir / "de.end.lpd"), dir / "de.end.lpd");
  RunResult run = RunProgram({"check", "--dont-suggest", "-d", dir / "de.lpd", "handbuch", "hand"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.out, "handbuch: misspelled (the dictionary could not be read)\nhand: correct\n");
  EXPECT_NE(run.err.find("de.end.lpd: the dictionary is damaged: "), std::string::npos) << run.err;
  // The advice names the file as found (with the system's separators).
  EXPECT_NE(run.err.find("; run lexiprobe verify "), std::string::npos) << run.err;
  EXPECT_EQ(run.err.substr(run.err.size() - 11), "de.end.lpd\n") << run.err;
  run = RunProgram({"-a", "--dont-suggest", "-d", dir / "de.lpd"}, "handbuch\n");
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), "# handbuch 0\n\n");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST_F(CheckingProgram, ListTakesAOneMegabyteLine) {
  std::string line;
  for (int i = 0; i < 100000; ++i) line += "hello wrld ";
  line.resize(1 << 20);
  const RunResult run = RunProgram({"-l", "-d", dict}, line + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Every "wrld\n", and the "h" the line ends in: no word of the list.
  EXPECT_EQ(run.out.size(), 5u * 95325 + 2);
  EXPECT_EQ(run.out.substr(run.out.size() - 7), "wrld\nh\n");
}

TEST_F(CheckingProgram, PipeSpeaksTheIspellProtocolLineByLine) {
  Conversation editor({"-a", "", "-m", "-B", "-C", "-S", "-t", "-n", "-H", "-i", "utf-8", "--encoding=utf-8", "-d",
                       dict, "-p", dir / "personal"});
  std::string line;
  ASSERT_TRUE(editor.ReadLine(line));
  EXPECT_EQ(line.rfind("@(#) ", 0), 0u) << line;
  // Each answer arrives before the next line is sent: the program flushes.
  const Exchange exchange = {
      {"^hello wrld", {"*", "& wrld 1 7: world", ""}},
      {"caf\xC3\xA9 zzz", {"*", "# zzz 5", ""}},
      {"!", {}},
      {"^hello wrld", {"& wrld 1 7: world", ""}},
      {"%", {}},
      {"*wrld", {}},
      {"@zzz", {}},
      {"^wrld zzz", {"*", "*", ""}},
      {"#", {}},
      {"^", {""}},
  };
  ASSERT_NO_FATAL_FAILURE(Converse(editor, exchange));
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(ReadFile(dir / "personal"), "wrld\n");
}

// Only LF (or CR LF) ends a line sent to -a: a lone CR or a NUL inside
// one is a character between words, so the line gets one answer block and
// its offsets run on, as hunspell and aspell answer a lone CR.
TEST_F(CheckingProgram, PipeGivesALineWithACrOrNulInsideOneAnswerBlock) {
  using namespace std::string_literals;
  const struct {
    std::string sent;
    std::string answers;
  } cases[] = {
      {"hello wrld\rworld wrld\n", "*\n# wrld 6\n*\n# wrld 17\n\n"},
      {"hello\0wrld wrld\n"s, "*\n# wrld 6\n# wrld 11\n\n"},
      {"hello wrld\r\nwrld\r\n", "*\n# wrld 6\n\n# wrld 0\n\n"},
      {"\r\rwrld\n\0\n"s, "# wrld 2\n\n\n"},
  };
  for (const auto& [sent, answers] : cases) {
    const RunResult run = RunProgram({"-a", "--dont-suggest", "-d", dict}, sent);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), answers) << sent;
  }
}

TEST_F(CheckingProgram, SuggestPrintsEachWordsSuggestionsInItsCase) {
  WriteFile(dir / "personal", "blorp\n");
  const RunResult run =
      RunProgram({"suggest", "-d", dict, "-p", dir / "personal", "wrld", "Helo", "CAFE", "hello", "blrop", "xqzvk"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, "wrld: world\nHelo: Hello\nCAFE: CAF\xC3\x89\nhello: correct\nblrop: blorp\nxqzvk:\n");
  EXPECT_EQ(RunProgram({"suggest", "-d", dict, "hello"}).exitCode, 0);
  EXPECT_EQ(RunProgram({"suggest", "-d", dict}).exitCode, 2);  // no word
  // Windows-1252 in, Windows-1252 out.
  EXPECT_EQ(RunProgram({"suggest", "-d", dict, "--encoding", "cp1252", "cafe"}).out, "cafe: caf\xE9\n");
}

TEST_F(CheckingProgram, ADictionaryWithoutAnIndexStillGetsSuggestions) {
  ASSERT_EQ(RunProgram({"build", "--no-index", "-o", dir / "bare.lpd", dir / "words"}).exitCode, 0);
  ASSERT_FALSE(std::filesystem::exists(dir / "bare.lps"));
  EXPECT_EQ(RunProgram({"suggest", "-d", dir / "bare.lpd", "wrld"}).out, "wrld: world\n");
  // An index left from other words is not used.
  WriteFile(dir / "other", "wild\n");
  ASSERT_EQ(RunProgram({"build", "-o", dir / "other.lpd", dir / "other"}).exitCode, 0);
  std::filesystem::copy_file(dir / "other.lps", dir / "bare.lps");
  EXPECT_EQ(RunProgram({"suggest", "-d", dir / "bare.lpd", "wrld"}).out, "wrld: world\n");
}

TEST_F(CheckingProgram, DontSuggestLeavesCheckAndThePipeBare) {
  EXPECT_EQ(RunProgram({"check", "--dont-suggest", "-d", dict, "wrld"}).out, "wrld: misspelled\n");
  const RunResult run = RunProgram({"-a", "--dont-suggest", "-d", dict}, "^wrld hello\n");
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), "# wrld 1\n*\n\n");
}

TEST_F(CheckingProgram, PipeOffersTheWordsItWasGiven) {
  Conversation editor({"-a", "-d", dict});
  std::string line;
  ASSERT_TRUE(editor.ReadLine(line));
  const Exchange exchange = {
      {"^blrop", {"# blrop 1", ""}},
      {"@blorp", {}},
      {"^blrop Wrld", {"& blrop 1 1: blorp", "& Wrld 1 7: World", ""}},
  };
  ASSERT_NO_FATAL_FAILURE(Converse(editor, exchange));
  EXPECT_EQ(editor.Finish(), 0);
}

// Suggestions come back in the encoding the text is in.
TEST_F(CheckingProgram, SuggestionsAreWrittenInTheTextsEncoding) {
  const struct {
    const char* encoding;
    const char* cafe;
  } encodings[] = {{"utf-8", "caf\xC3\xA9"}, {"cp1252", "caf\xE9"}, {"latin1", "caf\xE9"}, {"macroman", "caf\x8E"}};
  for (const auto& [encoding, cafe] : encodings) {
    const RunResult run = RunProgram({"-a", "--encoding", encoding, "-d", dict}, "cafx\n");
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), "& cafx 1 0: " + std::string(cafe) + "\n\n") << encoding;
  }
}

TEST_F(CheckingProgram, PipeVersionLine) {
  const RunResult run = RunProgram({"-vv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("@(#) International Ispell Version 3.", 0), 0u) << run.out;
}

struct BadDictionary {
  const char* name;
  std::string file;  // written as DIR/name.lpd unless empty
  const char* says;
};

class BadDictionaries : public ::testing::TestWithParam<BadDictionary> {};

TEST_P(BadDictionaries, GiveThePluginsMessageNamingTheFile) {
  TempDirectory dir;
  const std::string path = dir / (std::string(GetParam().name) + ".lpd");
  if (!GetParam().file.empty() || std::string(GetParam().name) == "empty") WriteFile(path, GetParam().file);
  if (std::string(GetParam().name) == "folder") std::filesystem::create_directory(path);
  // Each message names the command, whichever way it was spelt.
  for (const auto& [command, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"check", {"check", "-d", path, "word"}}, {"list", {"-l", "-d", path}}, {"pipe", {"-a", "-d", path}}}) {
    const RunResult run = RunProgram(args, "word\n");
    EXPECT_EQ(run.exitCode, 2) << command << " " << run.err;
    EXPECT_EQ(run.err, "lexiprobe " + command + ": " + path + ": " + GetParam().says + "\n");
  }
}

std::string Truncated() {
  std::string image(1000, '\0');
  image[129] = '\x88';
  image[131] = '\x28';
  return image;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDictionaries,
    ::testing::Values(BadDictionary{"missing", "", "File could not be found, make sure to specify the full path"},
                      BadDictionary{"folder", "", "is a directory, not a dictionary"},
                      BadDictionary{"empty", "", "Could not read from stream"},
                      BadDictionary{"truncated", Truncated(), "Could not read from stream"},
                      BadDictionary{"garbage", std::string(70000, '\xA5'), "This dictionary file is incompatible"}),
    [](const ::testing::TestParamInfo<BadDictionary>& info) { return info.param.name; });

}  // namespace
}  // namespace lexiprobe::cli_test
