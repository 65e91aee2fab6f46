/*
 * Checks, decodes and writes UTF-8. SequenceLength holds the validity rules, and both IsValidUtf8
 * and DecodeUtf8 ask it about non-ASCII bytes, so they refuse the same input at the same offset.
 * DecodeUtf8At checks nothing itself, so DecodeUtf8 calls it only once the sequence has passed.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace lexiprobe::text {

namespace {

// The length of the sequence at `i` if it is valid UTF-8, else 0.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int extra;
  char32_t value;
  char32_t least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // Since `i` is inside the text the subtraction can't wrap; with extra = 2, two bytes left are
  // too few.
  if (text.size() - i <= static_cast<std::size_t>(extra)) return 0;  // cut off
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // `least` refuses overlong forms: E0 80 80 gives 0, below 0x800. F4 90 80 80 gives 0x110000,
  // above the top.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return static_cast<std::size_t>(extra) + 1;
}

}  // namespace

bool IsValidUtf8(std::string_view text, std::size_t& badOffset) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (n - i >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, text.data() + i, 8);
      // The mask tests the top bit of each byte, so byte order doesn't matter; memcpy allows an
      // unaligned offset.
      if ((eight & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) {
      badOffset = i;
      return false;
    }
    i += length;
  }
  return true;
}

char32_t DecodeUtf8At(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The shift leaves the lead's payload bits: masks 0x1F, 0x0F and 0x07 for extra = 1, 2 and 3.
  char32_t value = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) value = (value << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  at += static_cast<std::size_t>(extra) + 1;
  return value;
}

bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out, std::size_t& badOffset) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) >= 0x80 && SequenceLength(text, i) == 0) {
      // `out` keeps the code points decoded before this offset.
      badOffset = i;
      return false;
    }
    out.push_back(DecodeUtf8At(text, i));
  }
  return true;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // The value splits into 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace lexiprobe::text
