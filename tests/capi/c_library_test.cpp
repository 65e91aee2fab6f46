// The C library as a program sees it: checking, suggestions, the session's
// and the personal list's words, the dictionaries it finds, and every
// failure as a status with a message that names its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "lexiprobe.h"
#include "tests/capi/capi_fixture.h"

namespace lexiprobe::testing {
namespace {

// Whether the thread's last error says `part`.
::testing::AssertionResult LastErrorSays(const std::string& part) {
  // The message belongs to the thread and stands for its last failure, so this is asked right
  // after the failing call and on the same thread. On a mismatch both texts are printed.
  const std::string message = lexiprobe_last_error();
  if (message.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the last error \"" << message << "\" does not say \"" << part << "\"";
}

// GoogleTest makes a new object for each case, so every case has its own folder and its own
// small.lpd. Checkers declared in a case's body are destroyed before fixture_, and so close while
// the folder still stands.
class CLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture_.Build("small", kSmallWords); }
  CapiFixture fixture_;
};

TEST_F(CLibraryTest, ChecksWordsAsTheCommandLineDoes) {
  Checker checker;
  ASSERT_EQ(Open(checker, {"small"}), LEXIPROBE_OK) << lexiprobe_last_error();
  const struct {
    const char* word;
    int correct;
  } cases[] = {
      {"apple", 1},  {"Apple", 1},        {"APPLE", 1},             // the case a sentence or a heading gives
      {"café", 1},   {"cafe\xcc\x81", 1},                           // é composed, as the plug-in is asked it
      {"Zürich", 1}, {"don't", 1},        {"don\xe2\x80\x99t", 1},  // the typographic apostrophe is '
      {"NASA", 1},   {"aple", 0},         {"cafe", 0},
      {"日本", 0},  // no Windows-1252 form: never a word
  };
  // Verdict turns a failed call into -status, so the 0 expected for 日本 asks for a call that
  // succeeds and answers no, not for an error.
  for (const auto& c : cases) EXPECT_EQ(Verdict(checker.handle, c.word), c.correct) << c.word;
}

TEST_F(CLibraryTest, OpensByPathAndSeveralAtOnce) {
  fixture_.Build("extra", {"zorgle", "blimp"});
  Checker checker;
  // One entry is a full path, the other a bare name looked up through $LEXIPROBE_DICT_PATH.
  // "apple" stands in small alone and "zorgle" in extra alone, so the two verdicts of 1 need both
  // dictionaries behind one handle.
  ASSERT_EQ(Open(checker, {fixture_.folder() / "small.lpd", "extra"}), LEXIPROBE_OK) << lexiprobe_last_error();
  EXPECT_EQ(Verdict(checker.handle, "apple"), 1);
  EXPECT_EQ(Verdict(checker.handle, "zorgle"), 1);
  EXPECT_EQ(Verdict(checker.handle, "blomp"), 0);
}

TEST_F(CLibraryTest, SuggestsBestFirstAndStoredCorrectionsFirstOfAll) {
  Checker checker;
  ASSERT_EQ(Open(checker, {"small"}), LEXIPROBE_OK) << lexiprobe_last_error();
  std::vector<std::string> offered = Suggestions(checker.handle, "recieve");
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), "receive");
  // Suggestions gives "(failed)" when the call fails, so an empty result means success with
  // nothing to offer.
  EXPECT_TRUE(Suggestions(checker.handle, "qqqqqqqqqq").empty());

  // The user took "orange" for "aple": it leads from now on, once.
  ASSERT_EQ(lexiprobe_store_replacement(checker.handle, "aple", 4, "orange", 6), LEXIPROBE_OK);
  offered = Suggestions(checker.handle, "aple");
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(offered[0], "orange");
  // The stored correction is put in front of the checker's own suggestion without displacing or
  // doubling it.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "apple"), 1);
  // A correction that is no word is not offered.
  ASSERT_EQ(lexiprobe_store_replacement(checker.handle, "banan", 5, "bananna", 7), LEXIPROBE_OK);
  // "bananna" is not in the word list. Storing it still returns LEXIPROBE_OK, so what shows is
  // that it does not lead when suggestions are made.
  EXPECT_EQ(Suggestions(checker.handle, "banan").front(), "banana");
}

TEST_F(CLibraryTest, SessionWordsBelongToTheirCheckerAlone) {
  // Both open the same dictionary, so a difference between their verdicts can come only from the
  // word added to the first.
  Checker first, second;
  ASSERT_EQ(Open(first, {"small"}), LEXIPROBE_OK);
  ASSERT_EQ(Open(second, {"small"}), LEXIPROBE_OK);
  ASSERT_EQ(lexiprobe_add_to_session(first.handle, "Zorgle", 6), LEXIPROBE_OK);
  EXPECT_EQ(Verdict(first.handle, "Zorgle"), 1);
  EXPECT_EQ(Verdict(first.handle, "ZORGLE"), 1);
  EXPECT_EQ(Verdict(first.handle, "zorgle"), 0);  // taken in the casings of its spelling
  EXPECT_EQ(Verdict(second.handle, "Zorgle"), 0);
  // Taken words are suggested too, in their own casing first.
  ASSERT_FALSE(Suggestions(first.handle, "zorgle").empty());
  EXPECT_EQ(Suggestions(first.handle, "zorgle").front(), "Zorgle");
  ASSERT_FALSE(Suggestions(first.handle, "Zorgel").empty());
  // "zorgle" above differs from the taken word in case alone, while "Zorgel" has its last two
  // letters swapped, so session words must be found by likeness too.
  EXPECT_EQ(Suggestions(first.handle, "Zorgel").front(), "Zorgle");
}

TEST_F(CLibraryTest, PersonalListIsSavedAndReadByTheNextChecker) {
  // The file name holds a letter beyond ASCII, so the path has to pass through the library as
  // UTF-8 as well.
  const std::string list = fixture_.folder() / "wörter.txt";
  {
    Checker checker;
    ASSERT_EQ(Open(checker, {"small"}, list.c_str()), LEXIPROBE_OK) << lexiprobe_last_error();
    // Lengths are in bytes, not letters: "blörp" has 5 letters but 6 bytes, as ö takes two.
    ASSERT_EQ(lexiprobe_add_to_personal(checker.handle, "blörp", std::strlen("blörp")), LEXIPROBE_OK)
        << lexiprobe_last_error();
    EXPECT_EQ(Verdict(checker.handle, "blörp"), 1);
  }
  EXPECT_EQ(ReadFile(list), "blörp\n");
  // This checker is never given the word, and the first one is closed, so a verdict of 1 can come
  // only from the file.
  Checker again;
  ASSERT_EQ(Open(again, {"small"}, list.c_str()), LEXIPROBE_OK);
  EXPECT_EQ(Verdict(again.handle, "blörp"), 1);
  EXPECT_EQ(Verdict(again.handle, "blarp"), 0);
}

TEST_F(CLibraryTest, PersonalWordsThatCannotBeSavedAreToldAndStillTaken) {
  // No list at all, and a list in a folder that is not there.
  Checker without;
  ASSERT_EQ(Open(without, {"small"}), LEXIPROBE_OK);
  EXPECT_EQ(lexiprobe_add_to_personal(without.handle, "zorgle", 6), LEXIPROBE_ERROR_PERSONAL_LIST);
  EXPECT_TRUE(LastErrorSays("no personal list"));
  EXPECT_EQ(Verdict(without.handle, "zorgle"), 1);

  const std::string list = fixture_.folder() / "missing/list.txt";
  Checker checker;
  // A list that cannot be found does not stop the opening; the failure is told when a word is to
  // be saved. A list path that names a folder does stop it, as the failure cases below show.
  ASSERT_EQ(Open(checker, {"small"}, list.c_str()), LEXIPROBE_OK) << lexiprobe_last_error();
  EXPECT_EQ(lexiprobe_add_to_personal(checker.handle, "zorgle", 6), LEXIPROBE_ERROR_PERSONAL_LIST);
  EXPECT_TRUE(LastErrorSays("missing/list.txt"));
  EXPECT_EQ(Verdict(checker.handle, "zorgle"), 1);
  // Told again at the next word: nothing was saved.
  EXPECT_EQ(lexiprobe_add_to_personal(checker.handle, "blimp", 5), LEXIPROBE_ERROR_PERSONAL_LIST);
  // Once the folder is there, both are saved.
  std::filesystem::create_directory(fixture_.folder() / "missing");
  EXPECT_EQ(lexiprobe_add_to_personal(checker.handle, "blomp", 5), LEXIPROBE_OK) << lexiprobe_last_error();
  // The words stand in the order they were added, with the two that failed earlier before the one
  // that succeeded. The checker is still open, so the add itself writes the file, not the closing.
  EXPECT_EQ(ReadFile(list), "zorgle\nblimp\nblomp\n");
}

TEST_F(CLibraryTest, FailuresAreAStatusAndAMessageNamingTheCause) {
  Checker checker;
  EXPECT_EQ(Open(checker, {"nowhere"}), LEXIPROBE_ERROR_NOT_FOUND);
  // Open writes straight into checker.handle, and a live handle there would be overwritten without
  // being closed. The null left by each failure lets the same Checker be used for the next
  // attempt.
  EXPECT_EQ(checker.handle, nullptr);
  EXPECT_TRUE(LastErrorSays("nowhere: no such dictionary"));

  // The file exists under the right name but holds 600 bytes of x, so the lookup succeeds and the
  // content is refused: an open error, not a missing dictionary.
  WriteFile(fixture_.folder() / "junk.lpd", std::string(600, 'x'));
  // "small" is good by itself, yet one bad name fails the whole call and leaves no handle to a
  // part of the names.
  EXPECT_EQ(Open(checker, {"small", "junk"}), LEXIPROBE_ERROR_OPEN);
  EXPECT_TRUE(LastErrorSays("junk"));
  EXPECT_EQ(checker.handle, nullptr);

  const std::string folderList = fixture_.folder().path();
  EXPECT_EQ(Open(checker, {"small"}, folderList.c_str()), LEXIPROBE_ERROR_OPEN);
  EXPECT_TRUE(LastErrorSays(folderList));

  ASSERT_EQ(Open(checker, {"small"}), LEXIPROBE_OK);
  int correct = 0;
  // In UTF-8 the byte E9 begins a sequence of three bytes, and here the text ends after it.
  EXPECT_EQ(lexiprobe_check(checker.handle, "caf\xe9", 4, &correct), LEXIPROBE_ERROR_ARGUMENT);  // Latin-1
  EXPECT_TRUE(LastErrorSays("not UTF-8"));
  EXPECT_EQ(lexiprobe_check(checker.handle, nullptr, 0, &correct), LEXIPROBE_ERROR_ARGUMENT);
  EXPECT_EQ(lexiprobe_check(nullptr, "apple", 5, &correct), LEXIPROBE_ERROR_ARGUMENT);
  EXPECT_EQ(lexiprobe_check(checker.handle, "apple", 5, nullptr), LEXIPROBE_ERROR_ARGUMENT);
  // It starts as null, so the check after the call shows that a refused call leaves no list to
  // free.
  char** list = nullptr;
  EXPECT_EQ(lexiprobe_suggest(checker.handle, "\xff", 1, &list, nullptr), LEXIPROBE_ERROR_ARGUMENT);
  EXPECT_EQ(list, nullptr);
  Checker another;
  EXPECT_EQ(lexiprobe_open(nullptr, 1, nullptr, &another.handle), LEXIPROBE_ERROR_ARGUMENT);
  EXPECT_EQ(another.handle, nullptr);
  // Both calls must take null and do nothing. The Checker destructor relies on it, as for
  // `another`, whose handle was never set.
  lexiprobe_close(nullptr);
  lexiprobe_free_list(nullptr);
}

TEST_F(CLibraryTest, DamagedDictionaryIsAnErrorNotAnAnswer) {
  // The buckets cut away after the checker opened the file.
  const std::string path = fixture_.Build("damaged", kSmallWords);
  Checker checker;
  ASSERT_EQ(Open(checker, {"damaged"}), LEXIPROBE_OK) << lexiprobe_last_error();
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size / 2);
  int damaged = 0;
  // Words whose data lies in the half that remains may still be answered, so the failures are
  // counted and one is enough. Each comparison adds 1 or 0.
  for (const std::string& word : kSmallWords) damaged += Verdict(checker.handle, word) == -LEXIPROBE_ERROR_DICTIONARY;
  EXPECT_GT(damaged, 0);
  EXPECT_TRUE(LastErrorSays("damaged"));
}

TEST_F(CLibraryTest, ReplacedDictionaryIsOpenedAnew) {
  fixture_.Build("growing", {"apple"});
  Checker checker;
  ASSERT_EQ(Open(checker, {"growing"}), LEXIPROBE_OK);
  EXPECT_EQ(Verdict(checker.handle, "zebra"), 0);
  fixture_.Build("growing", {"apple", "zebra"});
  // Files are looked at again at most once a second.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // The handle is the one opened before the rebuild, so the checker itself has to notice the new
  // file at the same path.
  EXPECT_EQ(Verdict(checker.handle, "zebra"), 1);
}

TEST_F(CLibraryTest, ListsTheDictionariesItFinds) {
  fixture_.Build("de_DE", {"Straße"});
  char** names = nullptr;
  size_t count = 0;
  ASSERT_EQ(lexiprobe_list_dictionaries(&names, &count), LEXIPROBE_OK);
  // The strings are copied before the list is freed, since the names belong to the library's list.
  std::vector<std::string> found(names, names + count);
  lexiprobe_free_list(names);
  // The names are looked for one by one and the whole list is not compared, so dictionaries found
  // elsewhere on the machine do not matter.
  EXPECT_NE(std::find(found.begin(), found.end(), "small"), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), "de_DE"), found.end());
  EXPECT_EQ(lexiprobe_dictionary_exists("de_DE"), 1);
  EXPECT_EQ(lexiprobe_dictionary_exists("fr_FR_nowhere"), 0);
  EXPECT_EQ(lexiprobe_dictionary_exists(nullptr), 0);
  // German capitals: SS where the dictionary has ß.
  Checker checker;
  ASSERT_EQ(Open(checker, {"de_DE"}), LEXIPROBE_OK);
  // The capitals are one letter longer, 7 against the 6 of "Straße", so matching letter by letter
  // could not find the word.
  EXPECT_EQ(Verdict(checker.handle, "STRASSE"), 1);
}

TEST(CLibraryWords, WordCharactersAreTheTokenizers) {
  const struct {
    uint32_t c;
    int start, middle, end;
  } cases[] = {
      {'a', 1, 1, 1}, {0xE9, 1, 1, 1}, {0x0301, 1, 1, 1},  // é, a combining accent
      {'7', 1, 1, 1}, {'\'', 0, 1, 0}, {0x2019, 0, 1, 0},  // apostrophes inside only
      {' ', 0, 0, 0}, {'-', 0, 0, 0},  {'.', 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The three places in a word are asked separately: U+2019 gives 0 at the start, 1 in the
    // middle and 0 at the end.
    EXPECT_EQ(lexiprobe_is_word_character(c.c, LEXIPROBE_WORD_START), c.start) << c.c;
    EXPECT_EQ(lexiprobe_is_word_character(c.c, LEXIPROBE_WORD_MIDDLE), c.middle) << c.c;
    EXPECT_EQ(lexiprobe_is_word_character(c.c, LEXIPROBE_WORD_END), c.end) << c.c;
  }
  // These are the two characters the table above allows in the middle alone: the plain apostrophe,
  // then U+2019 as its three UTF-8 bytes.
  EXPECT_STREQ(lexiprobe_extra_word_characters(), "'\xe2\x80\x99");
}

TEST(CLibraryWords, PersonalListPathIsTheUsersPerDictionary) {
  const char* home = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer getenv gave. Afterwards `home`
  // only tells whether the variable was set, so one set to empty is restored as empty and not
  // removed.
  const std::string saved = home ? home : "";
  ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  char* path = lexiprobe_personal_list_path("en_US");
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, "/somewhere/data/lexiprobe/en_US.personal.txt");
  // The path is a single allocation released with free, not with lexiprobe_free_list.
  std::free(path);
  // A name with a path separator could lead out of the lists' folder, so it gets no path.
  EXPECT_EQ(lexiprobe_personal_list_path("../x"), nullptr);
  if (home) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace lexiprobe::testing
