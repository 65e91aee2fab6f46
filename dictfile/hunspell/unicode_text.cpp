#include "dictfile/hunspell/unicode_text.h"

#include "text/utf8.h"

namespace lexiprobe::hunspell {

bool DecodeUtf8(std::string_view bytes, std::u32string& out, std::size_t* badOffset) {
  out.clear();
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t extra = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, value = lead & 0x07, least = 0x10000;
    } else {
      if (badOffset) *badOffset = i;
      return false;
    }
    if (size - i <= extra) {
      if (badOffset) *badOffset = i;
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        if (badOffset) *badOffset = i;
        return false;
      }
      value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      if (badOffset) *badOffset = i;
      return false;
    }
    out.push_back(value);
    i += extra + 1;
  }
  return true;
}

void AppendUtf8(char32_t c, std::string& out) { cli::AppendUtf8(c, out); }

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

}  // namespace lexiprobe::hunspell
