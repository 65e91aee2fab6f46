#include "text/text_tokenizer.h"

#include "text/char_class.h"
#include "text/code_tables.h"
#include "text/utf8.h"

namespace lexiprobe::text {

namespace {

// The class of each byte of a single-byte encoding, from its character.
struct SingleByteClasses {
  CharClass of[256];
  explicit SingleByteClasses(const char32_t (&table)[256]) {
    for (int b = 0; b < 256; ++b) {
      of[b] = b < 0x80 ? kByteClass[b] : table[b] == kNoChar ? CharClass::kOther : ClassOfCodePoint(table[b]);
    }
  }
};

const CharClass* ClassesOf(Encoding encoding) {
  static const SingleByteClasses cp1252(kCp1252ToUnicode);
  static const SingleByteClasses macRoman(kMacRomanToUnicode);
  static const SingleByteClasses latin1(kLatin1ToUnicode);
  switch (encoding) {
    case Encoding::kCp1252: return cp1252.of;
    case Encoding::kMacRoman: return macRoman.of;
    case Encoding::kLatin1: return latin1.of;
    case Encoding::kUtf8: break;
  }
  return nullptr;
}

constexpr std::size_t kMaxPending = 16;

bool IsWordClass(CharClass c) { return c == CharClass::kLetter || c == CharClass::kDigit; }

class Tokenizer {
 public:
  Tokenizer(std::string_view piece, Encoding encoding, WordSink& sink)
      : s_(piece), n_(piece.size()), classes_(ClassesOf(encoding)), sink_(sink) {}

  void Run();

 private:
  // The class of the character at `at` and its length in bytes.
  CharClass At(std::size_t at, std::size_t& length) const {
    const auto b = static_cast<unsigned char>(s_[at]);
    length = 1;
    if (b < 0x80) return kByteClass[b];
    if (classes_ != nullptr) return classes_[b];
    std::size_t next = at;
    const char32_t c = DecodeUtf8At(s_, next);
    length = next - at;
    return ClassOfCodePoint(c);
  }
  CharClass ClassAt(std::size_t at) const {
    std::size_t length;
    return at < n_ ? At(at, length) : CharClass::kSpace;
  }
  char Byte(std::size_t at) const { return at < n_ ? s_[at] : '\0'; }

  void Advance(std::size_t length) {
    i_ += length;
    ++chars_;
  }
  void SkipToSpace() {
    pending_ = 0;
    while (i_ < n_) {
      std::size_t length;
      if (At(i_, length) == CharClass::kSpace) break;
      Advance(length);
    }
  }
  void Flush() {
    for (std::size_t k = 0; k < pending_; ++k) sink_.Word(words_[k]);
    pending_ = 0;
  }
  bool StartsPath() const;
  // Past a TeX command name (a backslash and ASCII letters) at `at`; `at`
  // itself when none starts there.
  std::size_t CommandEnd(std::size_t at) const {
    if (Byte(at) != '\\') return at;
    std::size_t end = at + 1;
    while (end < n_ && ((s_[end] | 0x20) >= 'a' && (s_[end] | 0x20) <= 'z')) ++end;
    return end == at + 1 ? at : end;
  }
  bool FollowedByUrl(std::string_view word) const;
  void ScanWord();

  std::string_view s_;
  std::size_t n_;
  const CharClass* classes_;  // null for UTF-8
  WordSink& sink_;
  std::size_t i_ = 0;
  std::size_t chars_ = 0;
  // The words of the run since the last space, held back until it is known
  // not to be an e-mail address or a URL.
  TextWord words_[kMaxPending];
  std::size_t pending_ = 0;
  bool afterWord_ = false;
};

// At the start of a run of text: a file path, past any opening brackets or quotes.
bool Tokenizer::StartsPath() const {
  std::size_t at = i_;
  for (int k = 0; k < 4 && at < n_ && (ClassAt(at) == CharClass::kOther || ClassAt(at) == CharClass::kApostrophe); ++k) {
    std::size_t length;
    At(at, length);
    at += length;
  }
  const CharClass first = ClassAt(at);
  const char second = Byte(at + 1);
  switch (first) {
    case CharClass::kSlash: return true;                                   // /usr/share, //server
    case CharClass::kTilde: return second == '/';                          // ~/notes
    case CharClass::kBackslash: {  // \\server, \Windows\System32; \section{ is TeX
      if (second == '\\') return true;
      const std::size_t end = CommandEnd(at);
      return end > at + 1 && (Byte(end) == '\\' || Byte(end) == '/');
    }
    case CharClass::kDot: return second == '/' || (second == '.' && Byte(at + 2) == '/');  // ./x, ../x
    case CharClass::kLetter: {                                             // C:\ or C:/
      const auto b = static_cast<unsigned char>(Byte(at));
      return b < 0x80 && second == ':' && (Byte(at + 2) == '\\' || Byte(at + 2) == '/');
    }
    default: return false;
  }
}

// After a word: "://" behind a scheme, "www." or "mailto:".
bool Tokenizer::FollowedByUrl(std::string_view word) const {
  const char next = Byte(i_);
  if (next == ':' && Byte(i_ + 1) == '/' && Byte(i_ + 2) == '/') return true;
  auto is = [&word](const char* lower) {
    std::size_t k = 0;
    for (; lower[k] != '\0'; ++k) {
      if (k >= word.size() || (word[k] | 0x20) != lower[k]) return false;
    }
    return k == word.size();
  };
  if (next == '.' && is("www")) return true;
  if (next == ':' && is("mailto")) return true;
  return false;
}

void Tokenizer::ScanWord() {
  const std::size_t start = i_;
  const std::size_t startChars = chars_;
  // A longer run of letters is no word: it comes in parts of this size.
  const std::size_t limit = n_ - start > kMaxTextWordBytes ? start + kMaxTextWordBytes : n_;
  bool letter = false;
  bool ascii = true;
  for (;;) {
    // Plain ASCII letters and digits first: most of any text.
    std::size_t j = i_;
    while (j < limit) {
      const CharClass c = kByteClass[static_cast<unsigned char>(s_[j])];
      if (c == CharClass::kLetter) {
        letter = true;
      } else if (c != CharClass::kDigit) {
        break;
      }
      ++j;
    }
    chars_ += j - i_;
    i_ = j;
    if (i_ >= limit) break;
    // An ASCII byte that is no apostrophe ends the word: the usual case.
    const auto b = static_cast<unsigned char>(s_[i_]);
    if (b < 0x80 && b != '\'') break;
    std::size_t length;
    const CharClass c = At(i_, length);
    if (i_ + length > limit) break;
    if (c == CharClass::kApostrophe) {
      if (ClassAt(i_ + length) != CharClass::kLetter) break;
    } else if (c == CharClass::kLetter) {
      letter = true;
    } else if (c != CharClass::kMark && c != CharClass::kDigit) {
      break;
    }
    ascii = ascii && static_cast<unsigned char>(s_[i_]) < 0x80;
    Advance(length);
  }
  const std::string_view text = s_.substr(start, i_ - start);
  if (FollowedByUrl(text)) {
    SkipToSpace();
    return;
  }
  afterWord_ = true;
  if (!letter) return;  // a number
  if (pending_ == kMaxPending) Flush();
  // Field by field: a whole temporary copied in stalls on its own stores.
  TextWord& word = words_[pending_++];
  word.byteOffset = start;
  word.charOffset = startChars;
  word.text = text;
  word.ascii = ascii;
}

void Tokenizer::Run() {
  bool runStart = true;
  while (i_ < n_) {
    std::size_t length;
    const CharClass c = At(i_, length);
    if (c == CharClass::kSpace) {
      if (pending_ != 0) Flush();
      runStart = true;
      afterWord_ = false;
      Advance(length);
      // Plain spaces and tabs in a row, without looking further at each.
      while (i_ < n_ && (s_[i_] == ' ' || s_[i_] == '\t')) Advance(1);
      continue;
    }
    if (runStart) {
      runStart = false;
      // Most runs start with a letter that no colon follows: no path.
      if ((c != CharClass::kLetter || Byte(i_ + 1) == ':') && StartsPath()) {
        SkipToSpace();
        continue;
      }
    }
    if (IsWordClass(c)) {
      ScanWord();
      continue;
    }
    if (c == CharClass::kBackslash) {
      // A TeX command's name is no word; its arguments are text.
      const std::size_t end = CommandEnd(i_);
      if (end != i_) {
        chars_ += end - i_;
        i_ = end;
        afterWord_ = false;
        continue;
      }
    }
    if (c == CharClass::kAt && afterWord_ && IsWordClass(ClassAt(i_ + length))) {
      SkipToSpace();  // an e-mail address: the words before the @ go too
      continue;
    }
    afterWord_ = false;
    Advance(length);
  }
  Flush();
}

}  // namespace

void FindWords(std::string_view piece, Encoding encoding, WordSink& sink) { Tokenizer(piece, encoding, sink).Run(); }

}  // namespace lexiprobe::text
