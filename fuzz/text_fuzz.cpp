// Any bytes as the command line's text input: the word-list reader in every
// encoding, UTF-8 decoding and the Windows-1252 conversions, and the text
// path of -l and -a (the reader's pieces, the tokenizer, composition).
// Nothing may crash, what decodes must encode back to the same bytes, and
// the pieces and words must be what they claim.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dictfile/word_list_formats.h"
#include "fuzz/fuzz_check.h"
#include "text/compose.h"
#include "text/input_error.h"
#include "text/line_reader.h"
#include "text/script_word.h"
#include "text/text_encoding.h"
#include "text/text_reader.h"
#include "text/text_tokenizer.h"
#include "text/utf8.h"

using lexiprobe::fuzzing::Require;

namespace {

void ReadAsWordList(const std::string& text, lexiprobe::text::Encoding encoding) {
  std::istringstream in(text);
  lexiprobe::dictfile::ListWord word;
  try {
    const auto reader = lexiprobe::dictfile::OpenWordList(in, "fuzz input", encoding);
    while (reader->Next(word)) {
      if (word.skip == lexiprobe::dictfile::SkipReason::kNone) {
        if (word.bytes.size() < 2 || word.bytes.size() > 40) Require("a word of bad length was let through");
      }
    }
  } catch (const lexiprobe::text::InputError& error) {
    if (std::string(error.what()).empty()) Require("an input error without a message");
  }
}

// Every word lies inside the piece, in order, no longer than a word may be,
// and its script bytes can be made without harm.
class WordChecks : public lexiprobe::text::WordSink {
 public:
  WordChecks(std::string_view piece, lexiprobe::text::Encoding encoding) : piece_(piece), encoding_(encoding) {}
  void Word(const lexiprobe::text::TextWord& word) override {
    if (word.text.empty() || word.text.size() > lexiprobe::text::kMaxTextWordBytes) Require("a word of bad length");
    if (word.byteOffset < next_ || word.byteOffset + word.text.size() > piece_.size()) Require("a word out of place");
    if (piece_.substr(word.byteOffset, word.text.size()) != word.text) Require("a word's offset is not its own");
    if (word.charOffset > word.byteOffset) Require("more characters than bytes before a word");
    next_ = word.byteOffset + word.text.size();
    std::string_view bytes;
    if (lexiprobe::text::ScriptBytesOf(word.text, encoding_, scratch_, bytes) ==
            lexiprobe::text::ScriptWordStatus::kOk &&
        bytes.empty()) {
      Require("a word with no script bytes");
    }
  }

 private:
  std::string_view piece_;
  lexiprobe::text::Encoding encoding_;
  std::size_t next_ = 0;
  std::string scratch_;
};

class StringSource : public lexiprobe::text::ByteSource {
 public:
  StringSource(const std::string& text, std::size_t step) : text_(text), step_(step) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    std::size_t n = text_.size() - at_;
    if (n > capacity) n = capacity;
    if (n > step_) n = step_;
    text_.copy(buffer, n, at_);
    at_ += n;
    return n;
  }

 private:
  const std::string& text_;
  std::size_t step_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // UTF-8: what decodes encodes back to the very bytes; a refusal points
  // inside the input.
  std::vector<char32_t> points;
  std::size_t bad = 0;
  if (lexiprobe::text::DecodeUtf8(text, points, bad)) {
    std::string again;
    for (char32_t c : points) lexiprobe::text::AppendUtf8(c, again);
    if (again != text) Require("UTF-8 did not encode back to its bytes");
    // Characters with a Windows-1252 form come back through it (the
    // typographic apostrophe becomes a plain one).
    if (auto script = lexiprobe::text::ToScriptBytes(points.data(), points.data() + points.size())) {
      if (script->size() != points.size()) Require("Windows-1252 form of another length");
      std::vector<char32_t> back;
      std::size_t unused = 0;
      if (!lexiprobe::text::DecodeUtf8(lexiprobe::text::Cp1252ToUtf8(*script), back, unused))
        Require("Cp1252ToUtf8 made bad UTF-8");
      for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t want = points[i] == 0x2019 ? U'\'' : points[i];
        if (back[i] != want) Require("a character did not come back through Windows-1252");
      }
    }
  } else if (bad >= size && size != 0) {
    Require("a UTF-8 refusal points past the input");
  }

  // Single-byte encodings decode everything, one character per byte.
  for (lexiprobe::text::Encoding encoding :
       {lexiprobe::text::Encoding::kCp1252, lexiprobe::text::Encoding::kMacRoman}) {
    std::vector<char32_t> decoded;
    std::size_t unused = 0;
    if (!lexiprobe::text::DecodeText(text, encoding, decoded, unused) || decoded.size() != size) {
      Require("a single-byte encoding refused or changed the count");
    }
  }
  {
    std::vector<char32_t> decoded;
    std::size_t unused = 0;
    std::string utf8 = lexiprobe::text::Cp1252ToUtf8(text);
    if (!lexiprobe::text::DecodeUtf8(utf8, decoded, unused) || decoded.size() != size)
      Require("Cp1252ToUtf8 lost bytes");
  }

  // Lines of any ending; an over-long line is reported, never returned.
  {
    std::istringstream in(text);
    lexiprobe::text::LineReader lines(in, 64);
    std::string line;
    bool tooLong = false;
    while (lines.Next(line, tooLong)) {
      if (!tooLong && line.size() > 64) Require("a line past the limit came back");
    }
  }
  for (lexiprobe::text::Encoding encoding :
       {lexiprobe::text::Encoding::kUtf8, lexiprobe::text::Encoding::kCp1252, lexiprobe::text::Encoding::kMacRoman}) {
    ReadAsWordList(text, encoding);
  }

  // The text path: pieces of at most 32 bytes that give back every byte
  // but the line ends; the words of each piece in its own encoding.
  {
    StringSource source(text, 1 + size % 7);
    lexiprobe::text::TextReader reader(source, 32);
    lexiprobe::text::LinePiece piece;
    std::size_t held = 0;
    while (reader.Next(piece)) {
      if (piece.bytes.size() > 32) Require("a piece past its limit");
      if (piece.bytes.find_first_of("\r\n") != std::string_view::npos) Require("a line end inside a piece");
      held += piece.bytes.size();
      const lexiprobe::text::Encoding encoding =
          lexiprobe::text::EncodingOfLine(piece.bytes, lexiprobe::text::Encoding::kUtf8);
      WordChecks checks(piece.bytes, encoding);
      lexiprobe::text::FindWords(piece.bytes, encoding, checks);
    }
    std::size_t ends = 0;
    for (char c : text) ends += c == '\r' || c == '\n';
    if (held + ends != size) Require("the pieces lost or made bytes");
  }
  // As the pipe reads: only LF and CR LF end a line, a lone CR stays.
  {
    StringSource source(text, 1 + size % 5);
    lexiprobe::text::TextReader reader(source, 32, lexiprobe::text::LineEnds::kLineFeed);
    lexiprobe::text::LinePiece piece;
    std::size_t held = 0;
    while (reader.Next(piece)) {
      if (piece.bytes.size() > 32) Require("a piece past its limit");
      if (piece.bytes.find('\n') != std::string_view::npos) Require("a line feed inside a piece");
      held += piece.bytes.size();
    }
    std::size_t ends = 0;
    for (std::size_t i = 0; i < size; ++i)
      ends += text[i] == '\n' || (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n');
    if (held + ends != size) Require("the pieces lost or made bytes, reading to line feeds");
  }
  for (lexiprobe::text::Encoding encoding :
       {lexiprobe::text::Encoding::kCp1252, lexiprobe::text::Encoding::kMacRoman}) {
    WordChecks checks(text, encoding);
    lexiprobe::text::FindWords(text, encoding, checks);
  }
  // Where the text is UTF-8, the composition table and full normalisation
  // give the same Windows-1252 bytes.
  if (size <= 256 && lexiprobe::text::DecodeUtf8(text, points, bad)) {
    char32_t full[1024];
    char32_t table[1024];
    const std::size_t n = lexiprobe::text::ComposeUtf8(text, full, 1024);
    const std::size_t m = lexiprobe::text::ComposeUtf8ByTable(text, table, 1024);
    auto script = [](const char32_t* at, std::size_t count) { return lexiprobe::text::ToScriptBytes(at, at + count); };
    if (script(full, n) != script(table, m)) Require("composition by table and by utf8proc differ");
  }
  return 0;
}
