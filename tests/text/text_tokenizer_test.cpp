/*
 * Checks which stretches of a line FindWords reports as words and at which offsets. Collect
 * receives each word through the WordSink callback and stores it as a tuple; WordsOf runs one line
 * through it and returns the tuples in the order they came, so a missing, extra, misplaced or
 * reordered word fails the case. A table of named lines covers apostrophes, encodings, URLs,
 * addresses, paths and TeX commands, and two separate tests cover very long runs.
 */
#include "text/text_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace lexiprobe::text {
namespace {

using Found = std::vector<std::tuple<std::string, std::size_t, std::size_t>>;  // word, character and byte offset

class Collect : public WordSink {
 public:
  void Word(const TextWord& word) override {
    words.emplace_back(std::string(word.text), word.charOffset, word.byteOffset);
    bool ascii = true;
    // The cast matters where char is signed: 0xE9 would be negative there and pass as below 0x80.
    for (char c : word.text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Checked on every word found, so each table case tests the flag as well as the offsets.
    EXPECT_EQ(word.ascii, ascii) << word.text;
  }
  Found words;
};

Found WordsOf(const std::string& line, Encoding encoding) {
  Collect collect;
  FindWords(line, encoding, collect);
  return collect.words;
}

struct TokenCase {
  const char* name;
  std::string line;
  Encoding encoding;
  Found words;
};

class Tokenize : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenize, FindsWordsWithTheirOffsets) { EXPECT_EQ(WordsOf(GetParam().line, GetParam().encoding), GetParam().words); }

// The two offsets part after the first multi-byte character: in elision, L’été has 5 characters in
// 9 bytes, so after the space qu'est starts at character 6 and byte 10. In email_addresses the
// words before an @ drop out with the address, while @handles has nothing before its @ and keeps
// its word. A literal is broken before a d that follows a hex escape, since the escape would take
// the d as another digit. The names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tokenize,
    ::testing::Values(
        TokenCase{"plain", "Hello, world!", Encoding::kUtf8, {{"Hello", 0, 0}, {"world", 7, 7}}},
        TokenCase{"inner_apostrophes", "don't 'quoted' it\xE2\x80\x99s", Encoding::kUtf8,
                  {{"don't", 0, 0}, {"quoted", 7, 7}, {"it\xE2\x80\x99s", 15, 15}}},
        TokenCase{"trailing_apostrophe", "dogs' bone", Encoding::kUtf8, {{"dogs", 0, 0}, {"bone", 6, 6}}},
        TokenCase{"apostrophe_before_punctuation", "the dogs', bone's\xE2\x80\x99.", Encoding::kUtf8,
                  {{"the", 0, 0}, {"dogs", 4, 4}, {"bone's", 11, 11}}},
        TokenCase{"elision", "L\xE2\x80\x99\xC3\xA9t\xC3\xA9 qu'est dell\xE2\x80\x99utente", Encoding::kUtf8,
                  {{"L\xE2\x80\x99\xC3\xA9t\xC3\xA9", 0, 0}, {"qu'est", 6, 10}, {"dell\xE2\x80\x99utente", 13, 17}}},
        // Letters and digits make one word, as in check; digits alone are a number.
        TokenCase{"letters_and_digits", "e-mail 3D abc123def x86 2nd 1984 3.14", Encoding::kUtf8,
                  {{"e", 0, 0}, {"mail", 2, 2}, {"3D", 7, 7}, {"abc123def", 10, 10}, {"x86", 20, 20}, {"2nd", 24, 24}}},
        TokenCase{"offsets_count_characters", "caf\xC3\xA9 na\xC3\xAFve", Encoding::kUtf8,
                  {{"caf\xC3\xA9", 0, 0}, {"na\xC3\xAFve", 5, 6}}},
        TokenCase{"combining_mark_joins", "cafe\xCC\x81 x", Encoding::kUtf8, {{"cafe\xCC\x81", 0, 0}, {"x", 6, 7}}},
        TokenCase{"other_scripts", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xD0\xBC\xD0\xB8\xD1\x80 \xE4\xB8\xAD\xE6\x96\x87",
                  Encoding::kUtf8,
                  {{"\xC5\x81\xC3\xB3" "d\xC5\xBA", 0, 0}, {"\xD0\xBC\xD0\xB8\xD1\x80", 5, 8},
                   {"\xE4\xB8\xAD\xE6\x96\x87", 9, 15}}},
        TokenCase{"unicode_spaces_and_digits", "one\xC2\xA0two\xE2\x80\x83three \xD9\xA3\xD9\xA4", Encoding::kUtf8,
                  {{"one", 0, 0}, {"two", 4, 5}, {"three", 8, 11}}},
        TokenCase{"cp1252_text", "caf\xE9 \x9Cuvre it\x92s", Encoding::kCp1252,
                  {{"caf\xE9", 0, 0}, {"\x9Cuvre", 5, 5}, {"it\x92s", 11, 11}}},
        TokenCase{"macroman_text", "caf\x8E it\xD5s", Encoding::kMacRoman, {{"caf\x8E", 0, 0}, {"it\xD5s", 5, 5}}},
        TokenCase{"no_words", " 12 -- !! ", Encoding::kUtf8, {}},
        // What is not text is skipped to the next space.
        TokenCase{"urls", "see http://example.com/a-page?x=wrld, www.example.org and (https://x.y/z) ok",
                  Encoding::kUtf8, {{"see", 0, 0}, {"and", 54, 54}, {"ok", 74, 74}}},
        TokenCase{"mailto", "mailto:someone@example.com now", Encoding::kUtf8, {{"now", 27, 27}}},
        TokenCase{"email_addresses", "write <first.last@example.com> or x@y.z, not @handles", Encoding::kUtf8,
                  {{"write", 0, 0}, {"or", 31, 31}, {"not", 41, 41}, {"handles", 46, 46}}},
        TokenCase{"paths", "in /usr/share/dict, ~/notes.txt, ./run ../up C:\\Windows\\System32 \\\\server\\share "
                           "\"/etc/hosts\" and/or",
                  Encoding::kUtf8, {{"in", 0, 0}, {"and", 93, 93}, {"or", 97, 97}}},
        TokenCase{"paths_behind_opening_marks", "(\"/etc/hosts\") ['~/x'] \xE2\x80\x9C./run\xE2\x80\x9D ok",
                  Encoding::kUtf8, {{"ok", 31, 35}}},
        TokenCase{"urls_in_capitals", "HTTP://EXAMPLE.COM/X WWW.EXAMPLE.ORG MAILTO:A@B.C Www.x.y end", Encoding::kUtf8,
                  {{"end", 58, 58}}},
        TokenCase{"a_handle_after_a_mark_is_no_address", "reply to (@handle) or -@other", Encoding::kUtf8,
                  {{"reply", 0, 0}, {"to", 6, 6}, {"handle", 11, 11}, {"or", 19, 19}, {"other", 24, 24}}},
        TokenCase{"tex_commands", "\\section{Introdction} \\emph{wrld}, a\\LaTeX\\ b \\\"o \\Windows\\Fonts \\dir/x",
                  Encoding::kUtf8, {{"Introdction", 9, 9}, {"wrld", 28, 28}, {"a", 35, 35}, {"b", 44, 44}, {"o", 48, 48}}},
        TokenCase{"a_colon_is_not_a_path", "Note: this", Encoding::kUtf8, {{"Note", 0, 0}, {"this", 6, 6}}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return info.param.name; });

TEST(Tokenize, ARunLongerThanAWordComesInParts) {
  const std::string run(2 * kMaxTextWordBytes + 10, 'a');
  // The run gives two parts of kMaxTextWordBytes and one of 10, and then comes "end": four words.
  // It is ASCII, so the second part's character offset equals the number of bytes before it.
  const Found words = WordsOf(run + " end", Encoding::kUtf8);
  // Stops here on a different count, since the checks below index up to words[3].
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(std::get<0>(words[0]).size(), kMaxTextWordBytes);
  EXPECT_EQ(std::get<1>(words[1]), kMaxTextWordBytes);
  EXPECT_EQ(std::get<0>(words[2]).size(), 10u);
  EXPECT_EQ(std::get<0>(words[3]), "end");
}

TEST(Tokenize, ManyWordsInOneRunAreAllFound) {
  // More words between two spaces than are held back for the e-mail test.
  std::string run;
  // Each hyphen ends a word, but with no space the whole 120 bytes stay one run that an @ could
  // still turn into an address; all 40 words have to come out by the end of the line.
  for (int i = 0; i < 40; ++i) run += "ab-";
  EXPECT_EQ(WordsOf(run, Encoding::kUtf8).size(), 40u);
}

}  // namespace
}  // namespace lexiprobe::text
