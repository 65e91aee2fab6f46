/*
 * Compares the folding of all 256 stored bytes with a spelling worked out separately from the
 * character each byte stands for. A second test starts from script text instead, normalises it to
 * stored bytes and looks up the foldings of those.
 */
#include "suggest/letter_folding.h"

#include <gtest/gtest.h>

#include "dictfile/stored_bytes.h"

namespace lexiprobe::suggest {
namespace {

// The plain spelling of a character, worked out here from its code point
// (not from the table under test).
std::string Plain(char32_t c) {
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c + 32));
  // One entry for each code point from 0xC0 to 0xFF. Capitals mark two-letter spellings and * a
  // character without one: 0xE6 is entry 38, an A, and so gives "ae". The s at 0xDF is widened to
  // "ss" below.
  static const char* const kLatin1 = "aaaaaaAceeeeiiiidnooooo*ouuuuyTsaaaaaaAceeeeiiiidnooooo*ouuuuyTy";
  if (c >= 0xC0 && c <= 0xFF) {
    const char p = kLatin1[c - 0xC0];
    if (p == '*') return "";
    if (p == 'A') return "ae";
    if (p == 'T') return "th";
    if (c == 0xDF) return "ss";
    return std::string(1, p);
  }
  switch (c) {
    case 0x152:
    case 0x153: return "oe";
    case 0x160:
    case 0x161: return "s";
    case 0x17D:
    case 0x17E: return "z";
    case 0x178: return "y";
    case 0x192: return "f";
    case 0x131: return "i";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    default: return "";
  }
}

TEST(LetterFolding, EveryByteFoldsAsTheCharacterItStandsFor) {
  int accented = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const Folding& fold = FoldOf(static_cast<unsigned char>(byte));
    const std::string plain = Plain(dictfile::StoredByteToUnicode(static_cast<unsigned char>(byte)));
    std::string got(1, static_cast<char>(fold.first));
    if (fold.second) got += static_cast<char>(fold.second);
    // An empty spelling means the byte must fold to itself. Lower-case ASCII letters take this
    // branch too.
    if (plain.empty()) {
      EXPECT_EQ(fold.first, byte) << "byte " << byte;
      EXPECT_EQ(fold.second, 0) << "byte " << byte;
    } else {
      EXPECT_EQ(got, plain) << "byte " << byte;
      // Leaves out the capitals A to Z, which also have a plain spelling, so that they cannot make
      // up the count checked at the end.
      if (byte >= 0x80) ++accented;
    }
    EXPECT_EQ(IsTwoLetterFold(static_cast<unsigned char>(byte)), fold.second != 0);
  }
  EXPECT_GT(accented, 50);  // the accented letters of Windows-1252 are all there
}

TEST(LetterFolding, TheLettersPeopleCannotTypeFoldToWhatTheyTypeInstead) {
  const std::string stored = dictfile::NormaliseScriptWord("\xE9\xDF\xE6\x9C\xF1");  // é ß æ œ ñ
  // Each letter must become one stored byte; stopping here keeps the indexing below within the
  // string.
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(FoldOf(static_cast<unsigned char>(stored[0])).first, 'e');
  EXPECT_EQ(FoldOf(static_cast<unsigned char>(stored[1])).first, 's');
  EXPECT_EQ(FoldOf(static_cast<unsigned char>(stored[1])).second, 's');
  EXPECT_EQ(FoldOf(static_cast<unsigned char>(stored[2])).second, 'e');
  EXPECT_EQ(FoldOf(static_cast<unsigned char>(stored[3])).first, 'o');
  EXPECT_EQ(FoldOf(static_cast<unsigned char>(stored[4])).first, 'n');
}

}  // namespace
}  // namespace lexiprobe::suggest
