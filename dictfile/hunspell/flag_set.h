#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::hunspell {

// An affix or option flag. Hunspell's own are 16-bit; ours hold any
// FLAG num value below 2^32 - 1 (0 too: hunspell takes it, and tr_TR's
// first suffix is 0) or code point, and the largest value stands for "not
// set".
using Flag = std::uint32_t;
constexpr Flag kNoFlag = 0xFFFFFFFFu;

// How the .aff's FLAG line says flags are written.
enum class FlagMode {
  kChar,  // each byte a flag (the default, even in UTF-8 files)
  kLong,  // two bytes a flag
  kNum,   // decimal numbers separated by commas
  kUtf8,  // each UTF-8 character a flag
};

// The flags of a word or of an affix's continuation, sorted, no repeats.
class FlagSet {
 public:
  FlagSet() = default;
  explicit FlagSet(std::vector<Flag> flags) : flags_(std::move(flags)) {
    std::sort(flags_.begin(), flags_.end());
    flags_.erase(std::unique(flags_.begin(), flags_.end()), flags_.end());
  }
  bool Has(Flag flag) const {
    if (flag == kNoFlag) return false;
    if (flags_.size() < 8) return std::find(flags_.begin(), flags_.end(), flag) != flags_.end();
    return std::binary_search(flags_.begin(), flags_.end(), flag);
  }
  bool empty() const { return flags_.empty(); }
  const std::vector<Flag>& flags() const { return flags_; }

 private:
  std::vector<Flag> flags_;
};

// Decodes a flag field as written (raw bytes: flags are never re-encoded by
// SET). False with a reason in `error` when the field is not valid in `mode`.
bool DecodeFlags(std::string_view raw, FlagMode mode, std::vector<Flag>& out, std::string& error);
// What hunspell makes of a field that does not decode: with FLAG num each
// piece's leading digits (0 meaning none), with FLAG long the pairs before
// a last odd byte, with FLAG UTF-8 nothing.
std::vector<Flag> SalvageFlags(std::string_view raw, FlagMode mode);
// One flag, as option lines (NEEDAFFIX x, COMPOUNDFLAG x, ...) give it.
bool DecodeFlag(std::string_view raw, FlagMode mode, Flag& out, std::string& error);

}  // namespace lexiprobe::hunspell
