#include "text/text_tokenizer.h"

#include <gtest/gtest.h>

namespace lexiprobe::cli {
namespace {

struct TokenCase {
  const char* name;
  std::string line;
  Encoding encoding;
  // word, character offset, byte offset
  std::vector<std::tuple<std::string, std::size_t, std::size_t>> words;
};

class Tokenize : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenize, FindsWordsWithTheirOffsets) {
  const TokenCase& c = GetParam();
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  ASSERT_TRUE(DecodeText(c.line, c.encoding, codePoints, bad));
  std::vector<TextWord> words;
  FindWords(c.line, c.encoding, codePoints, words);
  std::vector<std::tuple<std::string, std::size_t, std::size_t>> got;
  for (const TextWord& w : words) got.emplace_back(std::string(w.text), w.charOffset, w.byteOffset);
  EXPECT_EQ(got, c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tokenize,
    ::testing::Values(
        TokenCase{"plain", "Hello, world!", Encoding::kUtf8, {{"Hello", 0, 0}, {"world", 7, 7}}},
        TokenCase{"inner_apostrophes", "don't 'quoted' it\xE2\x80\x99s", Encoding::kUtf8,
                  {{"don't", 0, 0}, {"quoted", 7, 7}, {"it\xE2\x80\x99s", 15, 15}}},
        TokenCase{"trailing_apostrophe", "dogs' bone", Encoding::kUtf8, {{"dogs", 0, 0}, {"bone", 6, 6}}},
        TokenCase{"digits_and_hyphens_split", "e-mail 3D abc123def", Encoding::kUtf8,
                  {{"e", 0, 0}, {"mail", 2, 2}, {"D", 8, 8}, {"abc", 10, 10}, {"def", 16, 16}}},
        TokenCase{"offsets_count_characters", "caf\xC3\xA9 na\xC3\xAFve", Encoding::kUtf8,
                  {{"caf\xC3\xA9", 0, 0}, {"na\xC3\xAFve", 5, 6}}},
        TokenCase{"combining_mark_joins", "cafe\xCC\x81 x", Encoding::kUtf8, {{"cafe\xCC\x81", 0, 0}, {"x", 6, 7}}},
        TokenCase{"other_scripts", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xD0\xBC\xD0\xB8\xD1\x80", Encoding::kUtf8,
                  {{"\xC5\x81\xC3\xB3" "d\xC5\xBA", 0, 0}, {"\xD0\xBC\xD0\xB8\xD1\x80", 5, 8}}},
        TokenCase{"cp1252_text", "caf\xE9 \x9Cuvre it\x92s", Encoding::kCp1252,
                  {{"caf\xE9", 0, 0}, {"\x9Cuvre", 5, 5}, {"it\x92s", 11, 11}}},
        TokenCase{"no_words", " 12 -- !! ", Encoding::kUtf8, {}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lexiprobe::cli
