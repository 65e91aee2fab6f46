/*
 * Answers an editor's ispell -a session one piece of a line at a time. HandlePiece looks for a
 * command only in the piece that starts a line; commands change the session's state, while text
 * goes through FindWords, and in TeX mode through texFilter_, to a PieceWords sink that hands each
 * word to Answer. Since a long line may come in several pieces, textLine_, charBase_ and byteBase_
 * carry its kind and position onward, so pieces must arrive in order.
 */
#include "checking/ispell_pipe.h"

#include "lexiprobe_version.h"
#include "text/cp1252_case.h"
#include "text/script_word.h"
#include "text/text_encoding.h"
#include "text/utf8.h"

namespace lexiprobe::checking {

IspellPipe::IspellPipe(SpellChecker& checker, Options options, SaveList save, Suggestions suggestions)
    : checker_(checker),
      options_(options),
      save_(std::move(save)),
      suggestions_(std::move(suggestions)),
      tex_(options.tex) {}

std::string IspellPipe::Banner() {
  // Editors read the ispell version from this line to pick the protocol.
  return "@(#) International Ispell Version 3.2.06 (but really lexiprobe " LEXIPROBE_VERSION ")";
}

void IspellPipe::AddWord(std::string_view text, bool lowerCase, bool personal) {
  const text::Encoding encoding = text::EncodingOfLine(text, options_.encoding);
  std::string scratch;
  std::string_view bytes;
  // A word that cannot be turned into script bytes, or an empty one, is dropped silently, as
  // commands get no answer.
  if (text::ScriptBytesOf(text, encoding, scratch, bytes) != text::ScriptWordStatus::kOk || bytes.empty()) return;
  // In small letters (&) the word is taken in every casing, as spelled only
  // in its own and in capitals.
  const std::string spelled = lowerCase ? text::Cp1252Lowered(bytes) : std::string(bytes);
  checker_.Accept(spelled);
  if (suggestions_.learn) suggestions_.learn(spelled);
  if (!personal) return;
  // The list is kept in UTF-8.
  std::string word;
  if (lowerCase) {
    word = text::Cp1252ToUtf8(spelled);
  } else {
    // Decoded from the text as received rather than from the script bytes.
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    text::DecodeText(text, encoding, codePoints, bad);
    for (char32_t c : codePoints) text::AppendUtf8(c, word);
  }
  // The list grows through the whole session and is not cleared by '#', so each save is given the
  // earlier words again, repeats included.
  added_.push_back(word);
}

// The words of one piece of a text line, answered as they are found.
class IspellPipe::PieceWords : public text::WordSink {
 public:
  PieceWords(IspellPipe& pipe, text::Encoding encoding, OutputBuffer& out)
      : pipe_(pipe), encoding_(encoding), out_(out) {}
  void Word(const text::TextWord& word) override { pipe_.Answer(word, encoding_, out_); }

 private:
  IspellPipe& pipe_;
  text::Encoding encoding_;
  OutputBuffer& out_;
};

void IspellPipe::Answer(const text::TextWord& word, text::Encoding encoding, OutputBuffer& out) {
  if (checker_.CheckText(word.text, encoding) == Verdict::kCorrect) {
    if (!terse_) out.Append("*\n");
    return;
  }
  // The word's offset counts within its piece, so the start of that piece is added: in "^teh" the
  // word is at 0 after the caret and the base is 1, giving offset 1.
  const std::size_t offset = options_.byteOffsets ? byteBase_ + word.byteOffset : charBase_ + word.charOffset;
  const std::vector<std::u32string> offered =
      suggestions_.suggest ? suggestions_.suggest(word.text, encoding) : std::vector<std::u32string>();
  if (offered.empty()) {
    out.Append("# ");
    out.Append(word.text);
    out.Append(' ');
    out.AppendNumber(offset);
    out.Append('\n');
    return;
  }
  out.Append("& ");
  out.Append(word.text);
  out.Append(' ');
  out.AppendNumber(offered.size());
  out.Append(' ');
  out.AppendNumber(offset);
  out.Append(':');
  for (std::size_t i = 0; i < offered.size(); ++i) {
    out.Append(i == 0 ? " " : ", ");
    // In the line's own encoding, as the word came.
    out.Append(text::EncodeText(offered[i].data(), offered[i].data() + offered[i].size(), encoding));
  }
  out.Append('\n');
}

void IspellPipe::HandlePiece(const text::LinePiece& piece, OutputBuffer& out) {
  std::string_view text = piece.bytes;
  if (piece.startsLine) {
    textLine_ = false;
    const char command = text.empty() ? '\0' : text[0];
    const std::string_view rest = text.empty() ? text : text.substr(1);
    // Each command returns with textLine_ still false, so later pieces of the same line are passed
    // over without output.
    switch (command) {
      case '*': AddWord(rest, false, true); return;
      case '&': AddWord(rest, true, true); return;
      case '@': AddWord(rest, false, false); return;
      case '#':
        if (save_) save_(added_);
        return;
      case '!': terse_ = true; return;
      case '%': terse_ = false; return;
      case '+':
      case '-':
        // Either command clears the filter, so state from earlier lines does not reach the text
        // after the switch.
        tex_ = command == '+';
        texFilter_.Reset();
        return;
      case '~': return;
      default: break;
    }
    textLine_ = true;
    charBase_ = byteBase_ = 0;
    if (command == '^') {
      text = rest;
      charBase_ = byteBase_ = 1;
    }
  }
  if (!textLine_) return;  // the rest of a long command line
  const text::Encoding encoding = text::EncodingOfLine(text, options_.encoding);
  PieceWords words(*this, encoding, out);
  if (tex_) {
    // The filter gets the piece and the final sink first; FindWords then reports to the filter
    // instead of to the sink directly.
    texFilter_.Piece(text, piece.endsLine, words);
    text::FindWords(text, encoding, texFilter_);
  } else {
    text::FindWords(text, encoding, words);
  }
  if (piece.endsLine) {
    out.Append('\n');
  } else {
    // Moves the start on for the next piece: a caret and nine ASCII letters give 1 + 9 = 10 in
    // both counts. Beyond ASCII the two can part, as a UTF-8 character may take several bytes.
    charBase_ += text::CharacterCount(text, encoding);
    byteBase_ += text.size();
  }
}

void IspellPipe::HandleLine(std::string_view line, OutputBuffer& out) {
  text::LinePiece piece;
  piece.bytes = line;
  HandlePiece(piece, out);
}

}  // namespace lexiprobe::checking
