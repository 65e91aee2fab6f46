/*
 * Gives the hunspell reader whole-string UTF-8 conversion on top of the routines in text/utf8.h.
 */
#include "dictfile/hunspell/unicode_text.h"

#include "text/utf8.h"

namespace lexiprobe::hunspell {

bool DecodeUtf8(std::string_view bytes, std::u32string& out, std::size_t* badOffset) {
  out.clear();
  std::size_t bad = 0;
  // Everything is validated before the first character is decoded, so `out` stays empty on
  // failure.
  if (!text::IsValidUtf8(bytes, bad)) {
    if (badOffset) *badOffset = bad;
    return false;
  }
  // DecodeUtf8At itself moves `at` past each character.
  for (std::size_t at = 0; at < bytes.size();) out.push_back(text::DecodeUtf8At(bytes, at));
  return true;
}

void AppendUtf8(char32_t c, std::string& out) { text::AppendUtf8(c, out); }

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

}  // namespace lexiprobe::hunspell
