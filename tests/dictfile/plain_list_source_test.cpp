// The plain list through OpenWordList, which picks it for any list that no
// other format claims.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "dictfile/word_list_formats.h"
#include "tests/support/endless_stream.h"
#include "text/input_error.h"

using ::testing::HasSubstr;

namespace lexiprobe::dictfile {
namespace {

// One word as the source gave it; skip is kNone for a word that can be stored.
struct Read {
  std::string bytes;
  SkipReason skip;
};

// Reads a list held in memory to its end. The name "list" is what the error messages below start
// with, and an InputError passes through to the caller.
std::vector<Read> ReadAll(const std::string& list, text::Encoding encoding = text::Encoding::kUtf8) {
  std::istringstream in(list);
  const auto source = OpenWordList(in, "list", encoding);
  std::vector<Read> words;
  ListWord word;
  while (source->Next(word)) words.push_back({word.bytes, word.skip});
  return words;
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct ListCase {
  const char* name;
  std::string list;
  text::Encoding encoding;
  std::vector<std::string> stored;  // "!" + reason index for a skipped word
};

// Turns each word into one string, so a whole list compares in a single EXPECT_EQ. None of the
// words in the cases starts with an exclamation mark, so a stored word cannot be taken for a skip.
std::vector<std::string> Summarise(const std::vector<Read>& words) {
  std::vector<std::string> out;
  for (const Read& r : words) {
    out.push_back(r.skip == SkipReason::kNone ? r.bytes : "!" + std::to_string(static_cast<int>(r.skip)));
  }
  return out;
}

class PlainListRead : public ::testing::TestWithParam<ListCase> {};

TEST_P(PlainListRead, YieldsScriptBytesOrASkipReason) {
  const ListCase& c = GetParam();
  EXPECT_EQ(Summarise(ReadAll(c.list, c.encoding)), c.stored);
}

// Built from the enum, so the expected strings follow if its values are renumbered.
const std::string kNotCp1252 = "!" + std::to_string(static_cast<int>(SkipReason::kNotCp1252));
const std::string kControl = "!" + std::to_string(static_cast<int>(SkipReason::kControlCharacter));
const std::string kShort = "!" + std::to_string(static_cast<int>(SkipReason::kTooShort));
const std::string kLong = "!" + std::to_string(static_cast<int>(SkipReason::kTooLong));

// Blank lines yield nothing, not even a skip. A first line of digits is a count, but later digits
// are a word. Lengths of 2 to 40 bytes pass, counted after conversion: 39 x and an é are 41 bytes
// of UTF-8 but 40 in Windows-1252, so they are stored. The last three cases depend on the encoding
// given: 0x81 has no Windows-1252 character, 0xBA in Mac Roman is an integral sign that
// Windows-1252 lacks, and 0x80 in Latin-1 is a control character, not the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainListRead,
    ::testing::Values(
        ListCase{"line_endings", "an\r\nand\rat\n", text::Encoding::kUtf8, {"an", "and", "at"}},
        ListCase{"blank_and_spaces", "\n  an \n\t\n at\t\n", text::Encoding::kUtf8, {"an", "at"}},
        ListCase{"dic_count_and_flags",
                 "3\nwork/SMG\nplay/S\tpo:verb\nslash\\/ed\n",
                 text::Encoding::kUtf8,
                 {"work", "play", "slash/ed"}},
        ListCase{"digits_later_are_words", "ab\n12\n", text::Encoding::kUtf8, {"ab", "12"}},
        ListCase{"a_count_of_every_digit", "1234567890\nab\n", text::Encoding::kUtf8, {"ab"}},
        ListCase{"bom_stripped",
                 "\xEF\xBB\xBF"
                 "ab\n",
                 text::Encoding::kUtf8,
                 {"ab"}},
        ListCase{"utf8_to_cp1252",
                 "caf\xC3\xA9\n\xC5\x93uvre\n\xE2\x82\xAC"
                 "uro\n",
                 text::Encoding::kUtf8,
                 {"caf\xE9", "\x9Cuvre", "\x80uro"}},
        ListCase{"typographic_apostrophe", "don\xE2\x80\x99t\n", text::Encoding::kUtf8, {"don't"}},
        ListCase{"not_cp1252",
                 "\xC5\x81\xC3\xB3"
                 "d\xC5\xBA\n",
                 text::Encoding::kUtf8,
                 {kNotCp1252}},
        ListCase{"control",
                 "a\x01"
                 "b\n",
                 text::Encoding::kUtf8,
                 {kControl}},
        ListCase{"lengths",
                 "a\nab\n" + std::string(40, 'x') + "\n" + std::string(41, 'x') + "\n",
                 text::Encoding::kUtf8,
                 {kShort, "ab", std::string(40, 'x'), kLong}},
        ListCase{"length_counts_bytes_not_utf8",
                 std::string(20, 'x') + std::string(20 * 1, 'x') + "\n" + std::string(39, 'x') + "\xC3\xA9\n",
                 text::Encoding::kUtf8,
                 {std::string(40, 'x'), std::string(39, 'x') + "\xE9"}},
        ListCase{"cp1252_input", "caf\xE9\nit\x92s\n\x81x\n", text::Encoding::kCp1252, {"caf\xE9", "it's", kNotCp1252}},
        ListCase{"macroman_input",
                 "caf\x8E\n\xBA"
                 "x\n",
                 text::Encoding::kMacRoman,
                 {"caf\xE9", kNotCp1252}},
        ListCase{"latin1_input", "caf\xE9\n\x80x\n", text::Encoding::kLatin1, {"caf\xE9", kNotCp1252}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(PlainListSource, InvalidUtf8AndHugeLinesAreErrorsNamingTheLine) {
  try {
    ReadAll("ok\ncaf\xE9\n");
    FAIL() << "no error";
  } catch (const text::InputError& error) {
    EXPECT_STREQ(error.what(),
                 "list:2: invalid UTF-8 at byte 4: the list is in another encoding; try --encoding latin1");
  }
  // The encoding to try, from the bytes that do not decode.
  const struct {
    std::string list;
    const char* encoding;
  } guesses[] = {
      {"na\xEFve\n", "latin1"},           // ISO-8859-1 letters only
      {"it\x92s \xE9t\xE9\n", "cp1252"},  // a Windows-1252 apostrophe
      {"caf\x8E \x8Ele\x9Ave\n", "macroman"},
  };
  // The same bytes mean different things in each encoding: 0x92 is an apostrophe in Windows-1252
  // but a control character in Latin-1, and 0x8E is é in Mac Roman but Ž in Windows-1252. Only the
  // suggested option is compared, not the whole message.
  for (const auto& guess : guesses) {
    try {
      ReadAll(guess.list);
      FAIL() << "no error";
    } catch (const text::InputError& error) {
      EXPECT_THAT(std::string(error.what()), HasSubstr(std::string("try --encoding ") + guess.encoding))
          << error.what();
    }
  }
  try {
    // A line of 1,048,576 bytes, far above the limit of 4096 that the last test of this file
    // expects in the message.
    ReadAll("ok\n" + std::string(1 << 20, 'x') + "\n");
    FAIL() << "no error";
  } catch (const text::InputError& error) {
    EXPECT_THAT(std::string(error.what()), HasSubstr("list:2: line longer than")) << error.what();
  }
}

TEST(PlainListSource, BinaryFilesAreRefusedForWhatTheyAre) {
  // Literals with NULs that matter are given an explicit length, or they would be cut at the first
  // one. 0xFD and 0x7F stand in literals of their own because the 7 or E after them would be read
  // as another hex digit. The dictionary and xz cases hold NULs as well, yet must be named by
  // their signature, so that has to be recognised before the general answer about NUL bytes.
  const struct {
    std::string bytes;
    const char* says;
  } cases[] = {
      {std::string("lexiprobe dictionary\0\0\0", 23) + std::string(5000, '\0'), "list:1: a lexiprobe dictionary"},
      {"\x1F\x8B\x08\x00", "list:1: gzip-compressed"},
      {"BZh91AY", "list:1: bzip2-compressed"},
      {std::string("\xFD"
                   "7zXZ\0\0",
                   7),
       "list:1: xz-compressed"},
      {std::string("\x7F"
                   "ELF\x02\x01\0\0",
                   8),
       "list:1: a binary file (it holds NUL bytes)"},
      {std::string("word\nmore\0words\n", 16), "list:2: a binary file"},
  };
  for (const auto& c : cases) {
    try {
      ReadAll(c.bytes);
      FAIL() << c.says;
    } catch (const text::InputError& error) {
      // Only the start is compared, so a message may go on to say more.
      EXPECT_EQ(std::string(error.what()).rfind(c.says, 0), 0u) << error.what();
    }
  }
}

// A list that never ends (a device such as /dev/zero) is refused at its
// first line: a binary file, or a line too long for a word list.
TEST(PlainListSource, InputWithoutEndIsRefusedAtItsFirstLine) {
  // Neither pattern holds a newline, so the first line would never end. The reader has to give up
  // while still inside it, at a NUL or at the length limit.
  const struct {
    std::string pattern;
    const char* says;
  } cases[] = {
      {std::string(1, '\0'), "list:1: a binary file (it holds NUL bytes)"},
      {"x", "list:1: line longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    testing::EndlessStream in(c.pattern);
    try {
      // Opening is inside the try as well, so the refusal may come from OpenWordList or from Next.
      const auto source = OpenWordList(in, "list", text::Encoding::kUtf8);
      ListWord word;
      while (source->Next(word)) {
      }
      FAIL() << c.says;
    } catch (const text::InputError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.says, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace lexiprobe::dictfile
