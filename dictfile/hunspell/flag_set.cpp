/*
 * Turns the flag fields of .aff and .dic lines into numbers, with one reading for each FlagMode.
 * DecodeFlags is strict, and DecodeFlag takes a single flag through it; SalvageFlags is the
 * lenient reader for a field the strict one refuses. Order and repeats are kept as written, since
 * FlagSet does the sorting.
 */
#include "dictfile/hunspell/flag_set.h"

#include "dictfile/hunspell/unicode_text.h"

namespace lexiprobe::hunspell {

namespace {

// The limit is tested after each digit, so the 64-bit value cannot overflow however long the
// number is. 4294967294 is the largest taken; 4294967295 is kNoFlag and is refused.
bool DecodeNumber(std::string_view digits, Flag& out, std::string& error) {
  if (digits.empty()) {
    error = "empty flag number";
    return false;
  }
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      error = "flag '" + std::string(digits) + "' is not a number (FLAG num)";
      return false;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value >= kNoFlag) {
      error = "flag number " + std::string(digits) + " is too large";
      return false;
    }
  }
  out = static_cast<Flag>(value);
  return true;
}

}  // namespace

// On failure `out` may hold the flags before the bad piece ("12,x" leaves 12), so the result must
// be checked first.
bool DecodeFlags(std::string_view raw, FlagMode mode, std::vector<Flag>& out, std::string& error) {
  out.clear();
  switch (mode) {
    case FlagMode::kChar:
      // Without the cast a byte such as 0xE9 could be sign-extended where char is signed, instead
      // of giving 233.
      for (char c : raw) out.push_back(static_cast<unsigned char>(c));
      return true;
    case FlagMode::kLong:
      if (raw.size() % 2 != 0) {
        error = "flags '" + std::string(raw) + "' are not pairs of characters (FLAG long)";
        return false;
      }
      for (std::size_t i = 0; i < raw.size(); i += 2) {
        // The first byte is the high one: "ab" gives 0x6162.
        out.push_back((static_cast<Flag>(static_cast<unsigned char>(raw[i])) << 8) |
                      static_cast<unsigned char>(raw[i + 1]));
      }
      return true;
    case FlagMode::kNum: {
      std::size_t start = 0;
      // With <= an empty field or a trailing comma still yields one empty piece, which
      // DecodeNumber refuses.
      while (start <= raw.size()) {
        std::size_t comma = raw.find(',', start);
        if (comma == std::string_view::npos) comma = raw.size();
        Flag flag = kNoFlag;
        if (!DecodeNumber(raw.substr(start, comma - start), flag, error)) return false;
        out.push_back(flag);
        start = comma + 1;
      }
      return true;
    }
    case FlagMode::kUtf8: {
      std::u32string codePoints;
      if (!DecodeUtf8(raw, codePoints)) {
        error = "flags '" + std::string(raw) + "' are not UTF-8 (FLAG UTF-8)";
        return false;
      }
      out.assign(codePoints.begin(), codePoints.end());
      return true;
    }
  }
  return false;
}

std::vector<Flag> SalvageFlags(std::string_view raw, FlagMode mode) {
  std::vector<Flag> flags;
  std::string error;
  if (mode == FlagMode::kLong) {
    // Clearing the lowest bit makes the length even (5 becomes 4), so this call cannot fail.
    DecodeFlags(raw.substr(0, raw.size() & ~std::size_t{1}), mode, flags, error);
  } else if (mode == FlagMode::kNum) {
    std::size_t start = 0;
    while (start <= raw.size()) {
      std::size_t comma = raw.find(',', start);
      if (comma == std::string_view::npos) comma = raw.size();
      Flag value = 0;
      std::size_t i = start;
      // The bound keeps the result below kNoFlag: at most 268435455 * 10 + 9 = 2684354559. Further
      // digits are dropped, so "9999999999" gives 999999999.
      for (; i < comma && raw[i] >= '0' && raw[i] <= '9' && value < 0x10000000u; ++i) {
        value = value * 10 + static_cast<Flag>(raw[i] - '0');
      }
      // A piece without a leading digit adds nothing: "12x,,y7" gives 12 alone.
      if (i > start) flags.push_back(value);
      start = comma + 1;
    }
  }
  return flags;
}

bool DecodeFlag(std::string_view raw, FlagMode mode, Flag& out, std::string& error) {
  // Like hunspell, an option's flag is the field's first flag: with FLAG
  // char a UTF-8 letter's lead byte, which is also how the .dic spells it.
  if (mode == FlagMode::kChar && !raw.empty()) raw = raw.substr(0, 1);
  if (mode == FlagMode::kLong && raw.size() > 2) raw = raw.substr(0, 2);
  std::vector<Flag> flags;
  if (!DecodeFlags(raw, mode, flags, error)) return false;
  // An empty field gets here in every mode but FLAG num, where DecodeFlags has already refused it.
  if (flags.empty()) {
    error = "missing flag";
    return false;
  }
  out = flags[0];
  return true;
}

}  // namespace lexiprobe::hunspell
