#include "checking/misspelled_list.h"

#include "text/text_tokenizer.h"

namespace lexiprobe::cli {

namespace {

class Lister : public WordSink {
 public:
  Lister(const std::string& prefix, SpellChecker& checker, OutputBuffer& out)
      : prefix_(prefix), checker_(checker), out_(out) {}
  void Word(const TextWord& word) override {
    if (checker_.CheckText(word.text, encoding, nullptr) == Verdict::kCorrect) return;
    out_.Append(prefix_);
    out_.Append(word.text);
    out_.Append('\n');
  }
  Encoding encoding = Encoding::kUtf8;

 private:
  const std::string& prefix_;
  SpellChecker& checker_;
  OutputBuffer& out_;
};

}  // namespace

void ListMisspelled(TextReader& text, Encoding encoding, const std::string& prefix, SpellChecker& checker,
                    OutputBuffer& out) {
  Lister lister(prefix, checker, out);
  LinePiece piece;
  while (text.Next(piece)) {
    lister.encoding = EncodingOfLine(piece.bytes, encoding);
    FindWords(piece.bytes, lister.encoding, lister);
  }
}

}  // namespace lexiprobe::cli
