// Any bytes as the command line's text input: the word-list reader in every
// encoding, UTF-8 decoding and the Windows-1252 conversions. Nothing may
// crash, and what decodes must encode back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dictfile/word_list_formats.h"
#include "fuzz/fuzz_check.h"
#include "text/input_error.h"
#include "text/line_reader.h"
#include "text/text_encoding.h"
#include "text/utf8.h"

namespace cli = lexiprobe::cli;
using lexiprobe::fuzzing::Require;

namespace {

void ReadAsWordList(const std::string& text, cli::Encoding encoding) {
  std::istringstream in(text);
  cli::ListWord word;
  try {
    const auto reader = cli::OpenWordList(in, "fuzz input", encoding);
    while (reader->Next(word)) {
      if (word.skip == cli::SkipReason::kNone) {
        if (word.bytes.size() < 2 || word.bytes.size() > 40) Require("a word of bad length was let through");
      }
    }
  } catch (const cli::InputError& error) {
    if (std::string(error.what()).empty()) Require("an input error without a message");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // UTF-8: what decodes encodes back to the very bytes; a refusal points
  // inside the input.
  std::vector<char32_t> points;
  std::size_t bad = 0;
  if (cli::DecodeUtf8(text, points, bad)) {
    std::string again;
    for (char32_t c : points) cli::AppendUtf8(c, again);
    if (again != text) Require("UTF-8 did not encode back to its bytes");
    // Characters with a Windows-1252 form come back through it (the
    // typographic apostrophe becomes a plain one).
    if (auto script = cli::ToScriptBytes(points.data(), points.data() + points.size())) {
      if (script->size() != points.size()) Require("Windows-1252 form of another length");
      std::vector<char32_t> back;
      std::size_t unused = 0;
      if (!cli::DecodeUtf8(cli::Cp1252ToUtf8(*script), back, unused)) Require("Cp1252ToUtf8 made bad UTF-8");
      for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t want = points[i] == 0x2019 ? U'\'' : points[i];
        if (back[i] != want) Require("a character did not come back through Windows-1252");
      }
    }
  } else if (bad >= size && size != 0) {
    Require("a UTF-8 refusal points past the input");
  }

  // Single-byte encodings decode everything, one character per byte.
  for (cli::Encoding encoding : {cli::Encoding::kCp1252, cli::Encoding::kMacRoman}) {
    std::vector<char32_t> decoded;
    std::size_t unused = 0;
    if (!cli::DecodeText(text, encoding, decoded, unused) || decoded.size() != size) {
      Require("a single-byte encoding refused or changed the count");
    }
  }
  {
    std::vector<char32_t> decoded;
    std::size_t unused = 0;
    std::string utf8 = cli::Cp1252ToUtf8(text);
    if (!cli::DecodeUtf8(utf8, decoded, unused) || decoded.size() != size) Require("Cp1252ToUtf8 lost bytes");
  }

  // Lines of any ending; an over-long line is reported, never returned.
  {
    std::istringstream in(text);
    cli::LineReader lines(in, 64);
    std::string line;
    bool tooLong = false;
    while (lines.Next(line, tooLong)) {
      if (!tooLong && line.size() > 64) Require("a line past the limit came back");
    }
  }
  for (cli::Encoding encoding : {cli::Encoding::kUtf8, cli::Encoding::kCp1252, cli::Encoding::kMacRoman}) {
    ReadAsWordList(text, encoding);
  }
  return 0;
}
