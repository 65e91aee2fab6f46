#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "checking/spell_checker.h"
#include "text/text_encoding.h"
#include "text/text_tokenizer.h"

namespace lexiprobe::cli {

// The ispell -a protocol as editors speak it. Each text line gets one
// answer line per word ('*' correct, '# WORD OFFSET' misspelled; we make no
// suggestions) and then an empty line. Command lines get no answer:
//   *WORD add to the personal list   &WORD add it in small letters
//   @WORD accept for this session    #     save the personal list
//   !     terse mode (no '*' lines)  %     back to verbose
//   ~...  +...  -...  accepted and ignored (formatter modes)
//   ^TEXT check TEXT (so text may begin with a command character)
// Offsets count from the start of the line as received, '^' included, in
// characters, or in bytes when asked.
class IspellPipe {
 public:
  struct Options {
    Encoding encoding = Encoding::kUtf8;
    bool byteOffsets = false;
  };
  // Called by '#' with the words added so far, in UTF-8.
  using SaveList = std::function<void(const std::vector<std::string>& words)>;

  IspellPipe(SpellChecker& checker, Options options, SaveList save = nullptr);

  static std::string Banner();

  // Answers one input line (without its newline). Returns false when the
  // line is not valid in the encoding; it then gets the empty answer.
  bool HandleLine(const std::string& line, std::ostream& out);

 private:
  void AddWord(std::string_view text, bool lowerCase, bool personal);
  void CheckText(std::string_view text, std::size_t charBase, std::size_t byteBase, std::ostream& out);

  SpellChecker& checker_;
  Options options_;
  SaveList save_;
  bool terse_ = false;
  std::vector<std::string> added_;
  std::vector<char32_t> codePoints_;
  std::vector<TextWord> words_;
};

}  // namespace lexiprobe::cli
