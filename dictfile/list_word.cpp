/*
 * Turns one word of a list into a ListWord: the text is decoded to code points, checked for
 * control characters, converted to Windows-1252 and measured. A word that fails gets a SkipReason
 * instead of an exception; only text that cannot be decoded throws. SkipReasonText gives the
 * wording for each reason.
 */
#include "dictfile/list_word.h"

#include "dictformat/layout.h"
#include "text/code_tables.h"
#include "text/input_error.h"
#include "text/utf8.h"

namespace lexiprobe::dictfile {

const char* SkipReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::kNone: return "stored";
    case SkipReason::kNotCp1252: return "not in Windows-1252";
    case SkipReason::kControlCharacter: return "control character";
    case SkipReason::kTooShort: return "shorter than 2 bytes";
    case SkipReason::kTooLong: return "longer than 40 bytes";
    case SkipReason::kSlotFull: return "more than 65535 in one slot";
    case SkipReason::kTooManyForms: return "entries that make more than a million forms (all their forms)";
    case SkipReason::kWithSpace: return "with a space";
    case SkipReason::kWithHyphen: return "with a hyphen";
    case SkipReason::kUnreachable: return "never reached through the .aff's ICONV";
  }
  return "?";
}

void ListWordEncoder::Encode(std::string_view text, std::size_t line, ListWord& word) {
  std::size_t badOffset = 0;
  if (!text::DecodeText(text, encoding_, codePoints_, badOffset)) {
    throw text::InputError(name_ + ":" + std::to_string(line) + ": invalid UTF-8 at byte " +
                           std::to_string(badOffset + 1) + ": the list is in another encoding; try --encoding " +
                           text::LikelyEncoding(text));
  }
  // Each field is set anew, so a ListWord reused from the previous word carries nothing over.
  word.line = line;
  word.skip = SkipReason::kNone;
  word.bytes.clear();
  word.affixes = 0;
  word.forbidden = false;
  word.part = 0;
  word.keepsCase = false;
  if (encoding_ == text::Encoding::kUtf8) {
    word.text.assign(text);
  } else {
    word.text.clear();
    // A byte with no character in the list's encoding shows as U+FFFD in messages.
    for (char32_t c : codePoints_) text::AppendUtf8(c == text::kNoChar ? 0xFFFD : c, word.text);
  }
  // Checked before the conversion, so a word with a tab is reported as a control character and its
  // bytes stay empty.
  for (char32_t c : codePoints_) {
    if (c < 0x20 || c == 0x7F) {
      word.skip = SkipReason::kControlCharacter;
      return;
    }
  }
  // Length counts converted bytes, not UTF-8 ones: "é" is two bytes in UTF-8 but one here.
  auto bytes = text::ToScriptBytes(codePoints_.data(), codePoints_.data() + codePoints_.size());
  if (!bytes) {
    word.skip = SkipReason::kNotCp1252;
  } else if (bytes->size() < kMinLookupLength) {
    word.skip = SkipReason::kTooShort;
    word.bytes = std::move(*bytes);  // a word of one letter: the case table keeps it
  } else if (bytes->size() > kMaxLookupLength) {
    word.skip = SkipReason::kTooLong;
  } else {
    word.bytes = std::move(*bytes);
  }
}

}  // namespace lexiprobe::dictfile
