// hunspell dictionaries through OpenWordList: L.dic with the L.aff beside it
// (or --aff), refused without one when it has flags, --stems-only, and an
// .aff given as a list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "dictfile/word_list_formats.h"
#include "tests/support/endless_stream.h"
#include "tests/support/temp_directory.h"
#include "text/input_error.h"

using ::testing::HasSubstr;

namespace lexiprobe::dictfile {
namespace {

using testing::TempDirectory;
using testing::WriteFile;

// S and U are both marked Y, so suffix and prefix combine on one stem: do/US gives do, dos, undo
// and undos, the last with two affixes.
const char kAff[] =
    "SET ISO8859-1\n"
    "FORBIDDENWORD !\n"
    "NEEDAFFIX n\n"
    "SFX S Y 1\n"
    "SFX S 0 s .\n"
    "PFX U Y 1\n"
    "PFX U 0 un .\n"
    "PFX X Y 1\n"
    "PFX X 0 ex- .\n";
// The first line is the entry count. 0xE9 is é in the ISO8859-1 that the SET line of kAff names.
// The last entry forbids undos, a form that the first entry also makes, so the two rules meet in
// one list.
const char kDic[] =
    "5\n"
    "do/US\n"
    "caf\xE9/S\n"
    "stem/nS\n"
    "boss/X\n"
    "undos/!\n";

// What one pass over a list gave, sorted by outcome, so that a test can compare each kind of
// result on its own.
struct Read {
  std::vector<std::string> stored;  // bytes, with rank: "undo 1"
  std::vector<std::string> leftOut;
  std::vector<std::string> forbidden;
  std::vector<std::string> notes;
};

// Drains the source into the lists of Read. The forbidden mark is looked at before the skip
// reason, so a forbidden word never lands in stored or leftOut. The notes are asked for only after
// the last word, as the first one counts the forms made.
Read ReadList(const std::string& path, const ListOptions& options = {}) {
  std::ifstream in(path, std::ios::binary);
  const auto source = OpenWordList(in, path, options);
  Read read;
  ListWord word;
  while (source->Next(word)) {
    if (word.forbidden) {
      read.forbidden.push_back(word.bytes);
    } else if (word.skip == SkipReason::kNone) {
      read.stored.push_back(word.bytes + " " + std::to_string(word.affixes));
    } else {
      read.leftOut.push_back(word.text + " " + SkipReasonText(word.skip));
    }
  }
  read.notes = source->Notes();
  return read;
}

// Gives the message of the InputError that reading throws, or "no error", so that a missing
// refusal shows up as a plain string mismatch. Other exceptions are not caught and fail the test
// by themselves.
std::string ErrorOf(const std::string& path, const ListOptions& options = {}) {
  try {
    ReadList(path, options);
  } catch (const text::InputError& error) {
    return error.what();
  }
  return "no error";
}

TEST(HunspellListSource, ExpandsTheDicThroughTheAffBesideIt) {
  TempDirectory dir;
  WriteFile(dir / "x.aff", kAff);
  WriteFile(dir / "x.dic", kDic);
  const Read read = ReadList(dir / "x.dic");
  // The number after each word counts its affixes: undos carries un- and -s, so 2. The bare stem
  // is missing because its flag n is NEEDAFFIX. undos is stored here and listed as forbidden
  // below: the source reports both and does not take the form back.
  EXPECT_EQ(read.stored, (std::vector<std::string>{"do 0", "dos 1", "undo 1", "undos 2", "caf\xE9 0", "caf\xE9s 1",
                                                   "stems 1", "boss 0"}));
  EXPECT_EQ(read.leftOut, (std::vector<std::string>{"ex-boss with a hyphen"}));
  EXPECT_EQ(read.forbidden, (std::vector<std::string>{"undos"}));
  ASSERT_FALSE(read.notes.empty());
  // The slash binds tighter than the plus, so each dir / "..." is a whole path with the message
  // text already attached, and the two are then joined.
  EXPECT_EQ(read.notes[0], dir / "x.dic: 5 entries expanded through " + dir /
                                                                            "x.aff: 8 forms (with repeats), "
                                                                            "1 forbidden forms kept out of the build");
}

TEST(HunspellListSource, AffOptionServesAnyList) {
  TempDirectory dir;
  WriteFile(dir / "rules.aff", kAff);
  WriteFile(dir / "words", kDic);
  ListOptions options;
  options.affixFile = dir / "rules.aff";
  // The file is called words, with no .dic ending, yet gives the same 8 forms as x.dic above once
  // affixFile is set.
  EXPECT_EQ(ReadList(dir / "words", options).stored.size(), 8u);
  options.affixFile = dir / "none.aff";
  // rfind with position 0 only asks whether the message starts this way; what follows the prefix
  // is left open.
  EXPECT_EQ(ErrorOf(dir / "words", options).rfind(dir / "none.aff: cannot open", 0), 0u);
}

TEST(HunspellListSource, StemsOnlyOnRequestAndWithoutFlags) {
  TempDirectory dir;
  WriteFile(dir / "x.aff", kAff);
  WriteFile(dir / "x.dic", kDic);
  // The é is two UTF-8 bytes here, since no .aff stands beside this file to name another encoding.
  WriteFile(dir / "lone.dic", "5\ndo/US\ncaf\xC3\xA9/S\nstem/n\nboss/X\nundos/!\n");
  WriteFile(dir / "plain.dic", "2\nalpha\nbeta\tcomment\n");
  ListOptions stems;
  stems.stemsOnly = true;
  // With the .aff: its encoding and its forbidden words, no affixes; a stem
  // that needs one is a word all the same.
  const Read withAff = ReadList(dir / "x.dic", stems);
  // do/US gives do alone, and the NEEDAFFIX stem is now stored. undos is absent because the .aff
  // still marks it as forbidden.
  EXPECT_EQ(withAff.stored, (std::vector<std::string>{"do 0", "caf\xE9 0", "stem 0", "boss 0"}));
  EXPECT_EQ(withAff.forbidden, (std::vector<std::string>{"undos"}));
  EXPECT_THAT(withAff.notes[0], HasSubstr("read as stems alone (--stems-only)"));
  // Without one, the list's own encoding.
  EXPECT_EQ(ReadList(dir / "lone.dic", stems).stored.size(), 5u);
  EXPECT_EQ(ErrorOf(dir / "lone.dic"),
            dir / "lone.dic:2: 'do/US' carries affix flags, but there is no " + dir / "lone.aff" +
                ": give the affix file with --aff FILE, or --stems-only to store the stems alone");
  // No entry has flags, so no .aff is needed; the text after the tab is not part of the word.
  EXPECT_EQ(ReadList(dir / "plain.dic").stored, (std::vector<std::string>{"alpha 0", "beta 0"}));
}

TEST(HunspellListSource, AffixFilesAreNoListsAndTheirFaultsNameTheLine) {
  TempDirectory dir;
  WriteFile(dir / "x.aff", kAff);
  WriteFile(dir / "bad.aff", "SET UTF-8\nSFX S Y 2\nSFX S 0 s .\n");
  WriteFile(dir / "bad.dic", "1\nword/S\n");
  WriteFile(dir / "BIG.DIC", "1\nword/S\n");
  WriteFile(dir / "BIG.AFF", "SFX S Y 1\nSFX S 0 s .\n");
  EXPECT_EQ(ErrorOf(dir / "x.aff"), dir /
                                        "x.aff: a hunspell affix file, not a word list: give its .dic "
                                        "(the .aff beside it is read too)");
  EXPECT_EQ(ErrorOf(dir / "bad.dic"), dir / "bad.aff:3: SFX table ends after 1 of its 2 lines");
  // Upper-case endings pair up too: word/S through BIG.AFF gives word and words.
  EXPECT_EQ(ReadList(dir / "BIG.DIC").stored.size(), 2u);
}

// A .dic that never ends (/dev/zero behind the name) is refused at its
// first NUL, with its .aff or without one, not read into memory.
TEST(HunspellListSource, ADicWithoutEndIsRefusedAtItsFirstNul) {
  TempDirectory dir;
  WriteFile(dir / "x.aff", kAff);
  ListOptions withAff;
  withAff.affixFile = dir / "x.aff";
  for (const ListOptions& options : {ListOptions{}, withAff}) {
    testing::EndlessStream in(std::string("1\nword\n") + '\0');
    try {
      // lone.dic has no .aff beside it: its flags are looked for first.
      const auto source = OpenWordList(in, dir / "lone.dic", options);
      ListWord word;
      while (source->Next(word)) {
      }
      // ADD_FAILURE does not return from the test, so the second set of options is still tried.
      ADD_FAILURE() << "no error";
    } catch (const text::InputError& error) {
      EXPECT_EQ(std::string(error.what()), dir / "lone.dic:3: a NUL byte: a binary file, not a .dic file");
    }
  }
}

}  // namespace
}  // namespace lexiprobe::dictfile
