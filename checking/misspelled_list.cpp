/*
 * Writes each misspelled word of a text on its own line after the caller's prefix. ListMisspelled
 * reads the text piece by piece, and the words found reach Lister, through the TeX filter when
 * asked.
 */
#include "checking/misspelled_list.h"

#include "text/tex_filter.h"
#include "text/text_tokenizer.h"

namespace lexiprobe::checking {

namespace {

class Lister : public text::WordSink {
 public:
  Lister(const std::string& prefix, SpellChecker& checker, OutputBuffer& out)
      : prefix_(prefix), checker_(checker), out_(out) {}
  void Word(const text::TextWord& word) override {
    if (checker_.CheckText(word.text, encoding, nullptr) == Verdict::kCorrect) return;
    out_.Append(prefix_);
    out_.Append(word.text);
    out_.Append('\n');
  }
  // Set for each piece before its words arrive, since Word checks them in this encoding.
  text::Encoding encoding = text::Encoding::kUtf8;

 private:
  const std::string& prefix_;
  SpellChecker& checker_;
  OutputBuffer& out_;
};

}  // namespace

void ListMisspelled(text::TextReader& text, text::Encoding encoding, const std::string& prefix, SpellChecker& checker,
                    OutputBuffer& out, bool tex) {
  Lister lister(prefix, checker, out);
  // Kept outside the loop so that its state lasts from one piece to the next.
  text::TexFilter filter;
  text::LinePiece piece;
  while (text.Next(piece)) {
    lister.encoding = text::EncodingOfLine(piece.bytes, encoding);
    if (tex) {
      filter.Piece(piece.bytes, piece.endsLine, lister);
      text::FindWords(piece.bytes, lister.encoding, filter);
    } else {
      text::FindWords(piece.bytes, lister.encoding, lister);
    }
  }
}

}  // namespace lexiprobe::checking
