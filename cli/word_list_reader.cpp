/*
 * Turns a word list, plain or hunspell .dic, into one ListWord per call of Next. Each line is
 * trimmed, cut at its flags, decoded to code points and converted to the bytes a dictionary
 * stores. Lines without a word are passed over, a word that cannot be stored is still returned
 * with its reason in `skip`, and an overlong line or undecodable text ends the reading with an
 * InputError.
 */
#include "cli/word_list_reader.h"

#include "cli/input_error.h"
#include "cli/code_tables.h"
#include "cli/utf8.h"
#include "dictformat/layout.h"

namespace lexiprobe::cli {

const char* SkipReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::kNone: return "stored";
    case SkipReason::kNotCp1252: return "not in Windows-1252";
    case SkipReason::kControlCharacter: return "control character";
    case SkipReason::kTooShort: return "shorter than 2 bytes";
    case SkipReason::kTooLong: return "longer than 40 bytes";
    case SkipReason::kSlotFull: return "more than 65535 in one slot";
  }
  return "?";
}

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The word of a hunspell .dic line: up to the first tab or unescaped slash,
// with "\/" standing for a slash of the word.
std::string DicWord(std::string_view line) {
  std::string word;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // "km\/h/S" gives "km/h": the escaped slash is kept and the bare one ends the word. A
    // backslash before anything else stays in the word.
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '/') {
      word.push_back('/');
      ++i;
    } else if (c == '/' || c == '\t') {
      break;
    } else {
      word.push_back(c);
    }
  }
  return word;
}

}  // namespace

WordListReader::WordListReader(std::istream& in, std::string name, Encoding encoding)
    : lines_(in, kMaxLineLength), name_(std::move(name)), encoding_(encoding) {}

bool WordListReader::Next(ListWord& word) {
  bool tooLong = false;
  while (lines_.Next(line_, tooLong)) {
    const std::size_t lineNumber = lines_.lineNumber();
    if (tooLong) {
      throw InputError(name_ + ":" + std::to_string(lineNumber) + ": line longer than " +
                       std::to_string(kMaxLineLength) + " bytes: not a word list");
    }
    std::string_view view = line_;
    // The mark has to go before the digit test below, or a count behind it would be taken for a
    // word.
    if (lineNumber == 1 && encoding_ == Encoding::kUtf8 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
    view = Trimmed(view);
    // A .dic file opens with its word count, so a first line of digits alone is no word.
    if (lineNumber == 1 && AllDigits(view)) continue;
    const std::string raw = DicWord(view);
    // The cut can leave a blank at the end, as in "word /S", hence the second trim. `text` points
    // into `raw`, which must outlive it.
    const std::string_view text = Trimmed(raw);
    if (text.empty()) continue;

    std::size_t badOffset = 0;
    if (!DecodeText(text, encoding_, codePoints_, badOffset)) {
      throw InputError(name_ + ":" + std::to_string(lineNumber) + ": invalid UTF-8 at byte " +
                       std::to_string(badOffset + 1) + " (for a list in another encoding use --encoding)");
    }
    word.line = lineNumber;
    word.skip = SkipReason::kNone;
    word.bytes.clear();
    if (encoding_ == Encoding::kUtf8) {
      word.text.assign(text);
    } else {
      word.text.clear();
      // `text` is UTF-8 whatever the list's encoding; a byte with no character shows as U+FFFD.
      for (char32_t c : codePoints_) AppendUtf8(c == kNoChar ? 0xFFFD : c, word.text);
    }
    for (char32_t c : codePoints_) {
      if (c < 0x20 || c == 0x7F) {
        // Tested before the conversion, so this reason wins over the others. `bytes` stays empty
        // for every skipped word.
        word.skip = SkipReason::kControlCharacter;
        return true;
      }
    }
    auto bytes = ToScriptBytes(codePoints_.data(), codePoints_.data() + codePoints_.size());
    if (!bytes) {
      // Both length limits apply to the converted bytes, not to the UTF-8 text. kSlotFull is not
      // set here.
      word.skip = SkipReason::kNotCp1252;
    } else if (bytes->size() < kMinLookupLength) {
      word.skip = SkipReason::kTooShort;
    } else if (bytes->size() > kMaxLookupLength) {
      word.skip = SkipReason::kTooLong;
    } else {
      word.bytes = std::move(*bytes);
    }
    return true;
  }
  return false;
}

}  // namespace lexiprobe::cli
