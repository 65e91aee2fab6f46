#include "checking/ispell_pipe.h"

#include "dictfile/stored_bytes.h"
#include "lexiprobe_version.h"
#include "text/utf8.h"

namespace lexiprobe::cli {

IspellPipe::IspellPipe(SpellChecker& checker, Options options, SaveList save)
    : checker_(checker), options_(options), save_(std::move(save)) {}

std::string IspellPipe::Banner() {
  // Editors read the ispell version from this line to pick the protocol.
  return "@(#) International Ispell Version 3.2.06 (but really lexiprobe " LEXIPROBE_VERSION ")";
}

void IspellPipe::AddWord(std::string_view text, bool lowerCase, bool personal) {
  std::size_t bad = 0;
  if (!DecodeText(text, options_.encoding, codePoints_, bad)) return;
  auto bytes = ToScriptBytes(codePoints_.data(), codePoints_.data() + codePoints_.size());
  if (!bytes || bytes->empty()) return;
  checker_.Accept(*bytes);
  if (!personal) return;
  // The list is kept in UTF-8; small letters as the plug-in folds them.
  std::string word;
  if (lowerCase) {
    word = StoredWordToUtf8(NormaliseScriptWord(*bytes));
  } else {
    for (char32_t c : codePoints_) AppendUtf8(c, word);
  }
  added_.push_back(word);
}

void IspellPipe::CheckText(std::string_view text, std::size_t charBase, std::size_t byteBase, std::ostream& out) {
  FindWords(text, options_.encoding, codePoints_, words_);
  for (const TextWord& word : words_) {
    const auto bytes = ToScriptBytes(word.codePoints.data(), word.codePoints.data() + word.codePoints.size());
    if (checker_.Check(bytes) == Verdict::kCorrect) {
      if (!terse_) out << "*\n";
    } else {
      out << "# " << word.text << ' ' << (options_.byteOffsets ? byteBase + word.byteOffset : charBase + word.charOffset)
          << '\n';
    }
  }
}

bool IspellPipe::HandleLine(const std::string& line, std::ostream& out) {
  const char command = line.empty() ? '\0' : line[0];
  const std::string_view rest = line.empty() ? std::string_view() : std::string_view(line).substr(1);
  switch (command) {
    case '*': AddWord(rest, false, true); return true;
    case '&': AddWord(rest, true, true); return true;
    case '@': AddWord(rest, false, false); return true;
    case '#':
      if (save_) save_(added_);
      return true;
    case '!': terse_ = true; return true;
    case '%': terse_ = false; return true;
    case '~':
    case '+':
    case '-':
      return true;
    default:
      break;
  }
  const bool caret = command == '^';
  const std::string_view text = caret ? rest : std::string_view(line);
  std::size_t bad = 0;
  const bool valid = DecodeText(text, options_.encoding, codePoints_, bad);
  if (valid) CheckText(text, caret ? 1 : 0, caret ? 1 : 0, out);
  out << '\n';
  out.flush();
  return valid;
}

}  // namespace lexiprobe::cli
