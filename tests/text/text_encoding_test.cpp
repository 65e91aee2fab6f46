#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/code_tables.h"

namespace lexiprobe::text {
namespace {

TEST(TextEncoding, NamesInAnySpellingAndCase) {
  const struct {
    const char* name;
    std::optional<Encoding> encoding;
  } cases[] = {
      {"utf-8", Encoding::kUtf8},
      {"UTF8", Encoding::kUtf8},
      {"cp1252", Encoding::kCp1252},
      {"Windows-1252", Encoding::kCp1252},
      {"mac_roman", Encoding::kMacRoman},
      {"macintosh", Encoding::kMacRoman},
      {"ISO-8859-1", Encoding::kLatin1},
      {"latin1", Encoding::kLatin1},
      {"L1", Encoding::kLatin1},
      {"utf-16", std::nullopt},
      {"", std::nullopt},
      {"latin", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseEncoding(c.name), c.encoding) << c.name;
    if (c.encoding) {
      EXPECT_EQ(ParseEncoding(EncodingName(*c.encoding)), c.encoding) << c.name;
    }
  }
}

// What a list that is not UTF-8 is told to be read as: Windows-1252 keeps
// only punctuation in 0x80-0x9F, Mac Roman letters, ISO-8859-1 nothing.
TEST(TextEncoding, TheLikelyEncodingOfBytesThatAreNotUtf8) {
  const struct {
    std::string bytes;
    const char* likely;
  } cases[] = {
      {"\x93quoted\x94", "cp1252"},
      {"caf\xE9 \x80 \x85 \x91 \x97", "cp1252"},  // e-acute; euro, ellipsis, quotes and dash
      {"caf\xE9", "latin1"},
      {"caf\x8E", "macroman"},
      {"\x90 \x98 \x9F", "macroman"},  // next to the punctuation, not in it
      {"\x8E\x93", "macroman"},        // a letter among the punctuation
      {"\x8E\xE9", "cp1252"},          // as many bytes above 0x9F as in 0x80-0x9F
      {"\x7F plain", "latin1"},
  };
  for (const auto& c : cases) EXPECT_STREQ(LikelyEncoding(c.bytes), c.likely) << c.bytes;
}

// Every character a single-byte encoding holds is written back as its own
// byte; one it lacks as '?'.
TEST(TextEncoding, WritesBackEveryCharacterOfTheEncoding) {
  for (Encoding encoding : {Encoding::kCp1252, Encoding::kMacRoman}) {
    SCOPED_TRACE(EncodingName(encoding));
    std::string all;
    for (int b = 0x20; b < 0x100; ++b) all.push_back(static_cast<char>(b));
    std::vector<char32_t> text;
    std::size_t bad = 0;
    ASSERT_TRUE(DecodeText(all, encoding, text, bad));
    std::string held, back;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == kNoChar) continue;  // a byte the encoding leaves undefined
      held.push_back(all[i]);
      back += EncodeText(&text[i], &text[i] + 1, encoding);
    }
    EXPECT_EQ(back, held);
    const char32_t missing[] = {U'a', 0x4E2D, U'b'};
    EXPECT_EQ(EncodeText(missing, missing + 3, encoding), "a?b");
  }
}

TEST(TextEncoding, ALineThatIsNotUtf8IsWindows1252) {
  EXPECT_EQ(EncodingOfLine("caf\xC3\xA9", Encoding::kUtf8), Encoding::kUtf8);
  EXPECT_EQ(EncodingOfLine("caf\xE9", Encoding::kUtf8), Encoding::kCp1252);
  EXPECT_EQ(EncodingOfLine("caf\xC3\xA9", Encoding::kMacRoman), Encoding::kMacRoman);
  EXPECT_EQ(CharacterCount("caf\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x98\x80", Encoding::kUtf8), 8u);
  EXPECT_EQ(CharacterCount("caf\xC3\xA9", Encoding::kLatin1), 5u);
}

}  // namespace
}  // namespace lexiprobe::text
