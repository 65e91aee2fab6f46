#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "checking/output_buffer.h"
#include "checking/spell_checker.h"
#include "text/tex_filter.h"
#include "text/text_encoding.h"
#include "text/text_reader.h"
#include "text/text_tokenizer.h"

namespace lexiprobe::checking {

// The ispell -a protocol as editors speak it. Each text line gets one
// answer line per word ('*' correct; '& WORD COUNT OFFSET: S1, S2, ...' for
// a misspelled word with suggestions, best first; '# WORD OFFSET' for one
// with none) and then an empty line. Command lines get no answer:
//   *WORD add to the personal list   &WORD add it in small letters
//   @WORD accept for this session    #     save the personal list
//   !     terse mode (no '*' lines)  %     back to verbose
//   +...  TeX mode: what TeX markup holds that is not prose is skipped
//   -...  back to plain text             ~...  accepted and ignored
//   ^TEXT check TEXT (so text may begin with a command character)
// Whatever a line holds, it gets its answer and nothing else is written: a
// line that is not valid UTF-8 is read as Windows-1252, and its words come
// back in the bytes they were sent in. Offsets count from the start of the
// line as received, '^' included, in characters of the line's encoding, or
// in bytes when asked.
class IspellPipe {
 public:
  struct Options {
    text::Encoding encoding = text::Encoding::kUtf8;
    bool byteOffsets = false;
    bool tex = false;  // TeX mode from the start (as after '+')
  };
  // Called by '#' with the words added so far, in UTF-8.
  using SaveList = std::function<void(const std::vector<std::string>& words)>;
  // Suggestions for a misspelled word, best first; and a word taken in by
  // '*', '&' or '@' (Windows-1252), so that it can be suggested too.
  // The word comes as it stands in the line, in the line's encoding.
  struct Suggestions {
    std::function<std::vector<std::u32string>(std::string_view word, text::Encoding encoding)> suggest;
    std::function<void(const std::string& cp1252Word)> learn;
  };

  IspellPipe(SpellChecker& checker, Options options, SaveList save = nullptr, Suggestions suggestions = {});

  static std::string Banner();

  // Answers one piece of an input line; the empty line that ends a text
  // line's answers comes with its last piece.
  void HandlePiece(const text::LinePiece& piece, OutputBuffer& out);
  // A whole line, without its line end.
  void HandleLine(std::string_view line, OutputBuffer& out);

 private:
  class PieceWords;
  // The answer line for a word of a text line in `encoding`.
  void Answer(const text::TextWord& word, text::Encoding encoding, OutputBuffer& out);
  void AddWord(std::string_view text, bool lowerCase, bool personal);

  SpellChecker& checker_;
  Options options_;
  SaveList save_;
  Suggestions suggestions_;
  bool terse_ = false;
  bool tex_ = false;
  text::TexFilter texFilter_;
  std::vector<std::string> added_;
  // The line being answered: a text line (not a command), and where in it
  // the next piece starts.
  bool textLine_ = false;
  std::size_t charBase_ = 0;
  std::size_t byteBase_ = 0;
};

}  // namespace lexiprobe::checking
