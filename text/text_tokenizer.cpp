#include "text/text_tokenizer.h"

#include "text/letters.h"

namespace lexiprobe::cli {

namespace {

std::size_t EncodedLength(char32_t c, Encoding encoding) {
  if (encoding != Encoding::kUtf8 || c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

bool IsApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }

}  // namespace

void FindWords(std::string_view line, Encoding encoding, const std::vector<char32_t>& codePoints,
               std::vector<TextWord>& words) {
  words.clear();
  const std::size_t n = codePoints.size();
  std::size_t i = 0;
  std::size_t byte = 0;
  while (i < n) {
    if (!IsLetter(codePoints[i])) {
      byte += EncodedLength(codePoints[i], encoding);
      ++i;
      continue;
    }
    TextWord word;
    word.charOffset = i;
    word.byteOffset = byte;
    std::size_t end = i;
    std::size_t endByte = byte;
    while (end < n) {
      const char32_t c = codePoints[end];
      const bool inner = IsApostrophe(c) && end + 1 < n && IsLetter(codePoints[end + 1]) && end > i;
      if (!IsLetter(c) && !IsCombiningMark(c) && !inner) break;
      endByte += EncodedLength(c, encoding);
      ++end;
    }
    word.codePoints.assign(codePoints.begin() + static_cast<std::ptrdiff_t>(i),
                           codePoints.begin() + static_cast<std::ptrdiff_t>(end));
    word.text = line.substr(byte, endByte - byte);
    words.push_back(std::move(word));
    i = end;
    byte = endByte;
  }
}

}  // namespace lexiprobe::cli
