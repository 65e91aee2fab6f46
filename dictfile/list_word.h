#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_encoding.h"

namespace lexiprobe::dictfile {

// Why a word of a list cannot go into a dictionary. The last three are
// forms an affix dictionary makes that a checker is never asked: they are
// left out, not lost.
enum class SkipReason {
  kNone,
  kNotCp1252,
  kControlCharacter,
  kTooShort,
  kTooLong,
  kSlotFull,
  kTooManyForms,  // a whole hunspell entry, skipped: it makes more forms than an entry may
  kWithSpace,
  kWithHyphen,
  kUnreachable,
};
constexpr int kSkipReasonCount = 10;
const char* SkipReasonText(SkipReason reason);
inline bool IsLeftOut(SkipReason reason) { return reason >= SkipReason::kWithSpace; }

struct ListWord {
  std::string bytes;  // Windows-1252, as a script would pass the word (also when too short)
  std::string text;   // the word as it stood in the list, for messages
  SkipReason skip = SkipReason::kNone;
  std::size_t line = 0;
  // Affixes that made the form (0 for a plain word): when a slot is full,
  // the forms with fewer are kept.
  int affixes = 0;
  // A word the list forbids: it is taken out of the whole build.
  bool forbidden = false;
  // Which dictionary of the build the word goes to: 0 the main one, else a
  // compound part file (CompoundPartFile in compound_manifest.h).
  int part = 0;
  // Its entry is KEEPCASE: the word is taken only in the case it is spelled.
  bool keepsCase = false;
};

// Makes ListWords of the words a list holds, whatever its format: decodes
// the word in the list's encoding and gives the Windows-1252 bytes a script
// would pass for it, or the reason it cannot be stored.
class ListWordEncoder {
 public:
  ListWordEncoder(std::string listName, text::Encoding encoding) : name_(std::move(listName)), encoding_(encoding) {}

  // `text` is the word, already cut from its line. Invalid UTF-8 is an
  // InputError naming the list and line: the list is in another encoding.
  void Encode(std::string_view text, std::size_t line, ListWord& word);

  const std::string& listName() const { return name_; }
  text::Encoding encoding() const { return encoding_; }

 private:
  std::string name_;
  text::Encoding encoding_;
  std::vector<char32_t> codePoints_;
};

}  // namespace lexiprobe::dictfile
