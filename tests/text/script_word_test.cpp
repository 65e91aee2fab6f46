/*
 * Checks how ScriptBytesOf turns a word in UTF-8, Windows-1252 or Mac Roman into the Windows-1252
 * bytes a script would pass, or says why it cannot. A table of cases covers the status and the
 * bytes, and a last test covers where the bytes lie.
 */
#include "text/script_word.h"

#include <gtest/gtest.h>

namespace lexiprobe::text {
namespace {

// The bytes are compared only when the status is kOk, so the failing cases leave them empty.
struct ScriptCase {
  const char* name;
  std::string word;
  Encoding encoding;
  ScriptWordStatus status;
  std::string bytes;
};

class ScriptBytes : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptBytes, AreWhatAScriptWouldPass) {
  const ScriptCase& c = GetParam();
  // The result is a view, so the scratch string and the word must both outlive it.
  std::string scratch;
  std::string_view bytes;
  ASSERT_EQ(ScriptBytesOf(c.word, c.encoding, scratch, bytes), c.status);
  if (c.status == ScriptWordStatus::kOk) {
    EXPECT_EQ(std::string(bytes), c.bytes);
  }
}

// Byte 0x92 in Windows-1252 and 0xD5 in Mac Roman are both the typographic apostrophe, and come
// out as the plain one. In mark_left_over no single character exists for x with an acute, and the
// mark alone has no byte. The last case has 1201 letters, one of them outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptBytes,
    ::testing::Values(
        ScriptCase{"ascii", "don't", Encoding::kUtf8, ScriptWordStatus::kOk, "don't"},
        ScriptCase{"utf8_letters", "na\xC3\xAFve", Encoding::kUtf8, ScriptWordStatus::kOk, "na\xEFve"},
        ScriptCase{"typographic_apostrophe", "l\xE2\x80\x99\xC3\xA9t\xC3\xA9", Encoding::kUtf8, ScriptWordStatus::kOk,
                   "l'\xE9t\xE9"},
        ScriptCase{"composed_first", "cafe\xCC\x81", Encoding::kUtf8, ScriptWordStatus::kOk, "caf\xE9"},
        ScriptCase{"cp1252_letters_beyond_latin1", "\xC5\x92uvre \xC5\xA0", Encoding::kUtf8, ScriptWordStatus::kOk,
                   "\x8Cuvre \x8A"},
        ScriptCase{"not_cp1252", "\xC5\x81\xC3\xB3" "d\xC5\xBA", Encoding::kUtf8, ScriptWordStatus::kNotCp1252, ""},
        ScriptCase{"mark_left_over", "x\xCC\x81", Encoding::kUtf8, ScriptWordStatus::kNotCp1252, ""},
        ScriptCase{"cp1252_apostrophe", "it\x92s caf\xE9", Encoding::kCp1252, ScriptWordStatus::kOk, "it's caf\xE9"},
        ScriptCase{"cp1252_unassigned", "a\x81", Encoding::kCp1252, ScriptWordStatus::kNotCp1252, ""},
        ScriptCase{"macroman", "caf\x8E it\xD5s", Encoding::kMacRoman, ScriptWordStatus::kOk, "caf\xE9 it's"},
        ScriptCase{"macroman_not_cp1252", "\xB9", Encoding::kMacRoman, ScriptWordStatus::kNotCp1252, ""},
        ScriptCase{"too_long_to_compose", std::string(600, 'a') + "\xC3\xA9" + std::string(600, 'b'),
                   Encoding::kUtf8, ScriptWordStatus::kTooLong, ""}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST(ScriptBytes, AnAsciiWordIsPassedWithoutACopy) {
  const std::string word = "hello";
  std::string scratch;
  std::string_view bytes;
  ASSERT_EQ(ScriptBytesOf(word, Encoding::kUtf8, scratch, bytes), ScriptWordStatus::kOk);
  // Comparing addresses, not contents, shows that the view is of the word itself.
  EXPECT_EQ(bytes.data(), word.data());
}

}  // namespace
}  // namespace lexiprobe::text
