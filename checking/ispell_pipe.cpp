#include "checking/ispell_pipe.h"

#include "dictfile/stored_bytes.h"
#include "lexiprobe_version.h"
#include "text/script_word.h"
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
  std::string_view bytes;
  if (text::ScriptBytesOf(text, encoding, scratch_, bytes) != text::ScriptWordStatus::kOk || bytes.empty()) return;
  checker_.Accept(bytes);
  if (suggestions_.learn) suggestions_.learn(std::string(bytes));
  if (!personal) return;
  // The list is kept in UTF-8; small letters as the plug-in folds them.
  std::string word;
  if (lowerCase) {
    word = dictfile::StoredWordToUtf8(dictfile::NormaliseScriptWord(bytes));
  } else {
    std::size_t bad = 0;
    text::DecodeText(text, encoding, codePoints_, bad);
    for (char32_t c : codePoints_) text::AppendUtf8(c, word);
  }
  added_.push_back(word);
}

void IspellPipe::Word(const text::TextWord& word) {
  if (checker_.CheckText(word.text, lineEncoding_) == Verdict::kCorrect) {
    if (!terse_) out_->Append("*\n");
    return;
  }
  const std::size_t offset = options_.byteOffsets ? byteBase_ + word.byteOffset : charBase_ + word.charOffset;
  const std::vector<std::u32string> offered = Offer(word.text);
  if (offered.empty()) {
    out_->Append("# ");
    out_->Append(word.text);
    out_->Append(' ');
    out_->AppendNumber(offset);
    out_->Append('\n');
    return;
  }
  out_->Append("& ");
  out_->Append(word.text);
  out_->Append(' ');
  out_->AppendNumber(offered.size());
  out_->Append(' ');
  out_->AppendNumber(offset);
  out_->Append(':');
  for (std::size_t i = 0; i < offered.size(); ++i) {
    out_->Append(i == 0 ? " " : ", ");
    // In the line's own encoding, as the word came.
    out_->Append(text::EncodeText(offered[i].data(), offered[i].data() + offered[i].size(), lineEncoding_));
  }
  out_->Append('\n');
}

std::vector<std::u32string> IspellPipe::Offer(std::string_view text) {
  if (!suggestions_.suggest) return {};
  // The word as the plug-in was asked it: accents composed, in Windows-1252.
  std::string_view bytes;
  if (text::ScriptBytesOf(text, lineEncoding_, scratch_, bytes) != text::ScriptWordStatus::kOk) return {};
  std::size_t bad = 0;
  if (!text::DecodeText(bytes, text::Encoding::kCp1252, codePoints_, bad)) return {};
  return suggestions_.suggest(codePoints_);
}

void IspellPipe::HandlePiece(const text::LinePiece& piece, OutputBuffer& out) {
  std::string_view text = piece.bytes;
  if (piece.startsLine) {
    textLine_ = false;
    const char command = text.empty() ? '\0' : text[0];
    const std::string_view rest = text.empty() ? text : text.substr(1);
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
        tex_ = command == '+';
        texFilter_.Reset();
        return;
      case '~':
        return;
      default:
        break;
    }
    textLine_ = true;
    charBase_ = byteBase_ = 0;
    if (command == '^') {
      text = rest;
      charBase_ = byteBase_ = 1;
    }
  }
  if (!textLine_) return;  // the rest of a long command line
  lineEncoding_ = text::EncodingOfLine(text, options_.encoding);
  out_ = &out;
  if (tex_) {
    texFilter_.Piece(text, piece.endsLine);
    text::FindWords(text, lineEncoding_, texFilter_);
  } else {
    text::FindWords(text, lineEncoding_, *this);
  }
  if (piece.endsLine) {
    out.Append('\n');
  } else {
    charBase_ += text::CharacterCount(text, lineEncoding_);
    byteBase_ += text.size();
  }
}

void IspellPipe::HandleLine(std::string_view line, OutputBuffer& out) {
  text::LinePiece piece;
  piece.bytes = line;
  HandlePiece(piece, out);
}

}  // namespace lexiprobe::checking
