// The plain word list: one word per line. Blank lines and surrounding spaces
// are passed over; a hunspell .dic file reads as its stems, since its count
// line (a first line of digits) and /FLAGS or tab-separated fields are cut
// off. Invalid UTF-8 and lines far too long for a word list are errors
// (InputError naming file and line): they mean the wrong encoding or not a
// word list at all, and so are binary files.
#include <memory>

#include "dictfile/binary_input.h"
#include "dictfile/word_list_formats.h"
#include "dictfile/word_list_source.h"
#include "text/input_error.h"
#include "text/line_reader.h"

namespace lexiprobe::dictfile {

namespace {

constexpr std::size_t kMaxLineLength = 4096;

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

class PlainListSource : public WordListSource {
 public:
  PlainListSource(std::istream& in, const std::string& name, text::Encoding encoding)
      : lines_(in, kMaxLineLength), encoder_(name, encoding) {}

  bool Next(ListWord& word) override {
    bool tooLong = false;
    while (lines_.Next(line_, tooLong)) {
      const std::size_t lineNumber = lines_.lineNumber();
      const char* binary = BinaryKind(line_);
      if (binary && (lineNumber == 1 || line_.find('\0') != std::string::npos)) {
        throw text::InputError(encoder_.listName() + ":" + std::to_string(lineNumber) + ": " + binary);
      }
      if (tooLong) {
        throw text::InputError(encoder_.listName() + ":" + std::to_string(lineNumber) + ": line longer than " +
                               std::to_string(kMaxLineLength) + " bytes: not a word list");
      }
      std::string_view view = line_;
      if (lineNumber == 1 && encoder_.encoding() == text::Encoding::kUtf8 && view.substr(0, 3) == "\xEF\xBB\xBF") {
        view.remove_prefix(3);
      }
      view = Trimmed(view);
      if (lineNumber == 1 && AllDigits(view)) continue;
      const std::string raw = DicWord(view);
      const std::string_view text = Trimmed(raw);
      if (text.empty()) continue;
      encoder_.Encode(text, lineNumber, word);
      return true;
    }
    return false;
  }

 private:
  text::LineReader lines_;
  ListWordEncoder encoder_;
  std::string line_;
};

}  // namespace

std::unique_ptr<WordListSource> OpenPlainList(std::istream& in, const std::string& name, const ListOptions& options) {
  return std::make_unique<PlainListSource>(in, name, options.encoding);
}

}  // namespace lexiprobe::dictfile
