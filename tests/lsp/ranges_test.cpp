// The ranges of diagnostics in both position encodings, held against the
// compiler's own UTF-8 and UTF-16 spellings of each text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lsp/lsp_client.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::lsp_test {
namespace {

using nlohmann::json;

// One line of text with the words expected to be reported. Both spellings of a word must be
// listed, since each is searched for in the text of its own encoding.
struct Row {
  const char* name;
  const char* utf8;       // one line
  const char16_t* utf16;  // the same line
  // The misspelled words, in order, in both spellings.
  std::vector<std::pair<const char*, const char16_t*>> words;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"ASCII", u8"the wrld is rund", u"the wrld is rund", {{u8"wrld", u"wrld"}, {u8"rund", u"rund"}}},
      {"after accented letters", u8"café naïve wrld", u"café naïve wrld", {{u8"wrld", u"wrld"}}},
      {"after an emoji",
       u8"\U0001F600 wrld \U0001F44D\U0001F3FD rund",
       u"\U0001F600 wrld \U0001F44D\U0001F3FD rund",
       {{u8"wrld", u"wrld"}, {u8"rund", u"rund"}}},
      {"a combining mark inside the word",
       u8"cafe\u0301 wrlde\u0301 ok",
       u"cafe\u0301 wrlde\u0301 ok",
       {{u8"wrlde\u0301", u"wrlde\u0301"}}},
      {"after CJK and a flag",
       u8"日本 \U0001F1E9\U0001F1EA wrld",
       u"日本 \U0001F1E9\U0001F1EA wrld",
       {{u8"日本", u"日本"}, {u8"wrld", u"wrld"}}},
      {"a misspelled word with an accent",
       u8"\U0001F600 Zürrrich",
       u"\U0001F600 Zürrrich",
       {{u8"Zürrrich", u"Zürrrich"}}},
  };
  return rows;
}

// Counts in units of Char, which are bytes for char and UTF-16 code units for char16_t: "wrlde"
// with a combining accent is 7 in the first and 6 in the second.
template <typename Char>
std::size_t Length(const Char* text) {
  return std::basic_string<Char>(text).size();
}

// Returns void because the ASSERT macros leave by a plain return. A failed one ends this function
// only, so callers should do nothing after it that depends on its success.
void CheckRanges(bool utf8) {
  // A dictionary of the rows' correct words, whatever en_US holds.
  testing::TempDirectory dir;
  // Correct words of the rows must be listed here, or they turn up as extra diagnostics. The list
  // has "café" with a single accented letter, so the row that writes it with a combining mark also
  // needs the two forms to match.
  testing::WriteFile(dir / "words", u8"the\nis\ncafé\nnaïve\nok\n");
  const cli_test::RunResult built = cli_test::RunProgram({"build", "-o", dir / "rows.lpd", dir / "words"});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  LspClient client({"lsp", "-d", dir / "rows.lpd"});
  json capabilities = json::object();
  // UTF-8 is offered second and must still be chosen. With nothing offered, the server has to stay
  // with UTF-16, the protocol's default.
  if (utf8) capabilities["general"]["positionEncodings"] = {"utf-16", "utf-8"};
  const json initialized = client.Initialize(capabilities);
  ASSERT_EQ(initialized["result"]["capabilities"]["positionEncoding"], utf8 ? "utf-8" : "utf-16");
  int n = 0;
  for (const Row& row : Rows()) {
    // Each row on the second line, after a CR LF, to hold the line count too.
    const json published =
        client.Open("file:///row" + std::to_string(n++) + ".txt", "plaintext", std::string("ok\r\n") + row.utf8);
    const json& diagnostics = published["diagnostics"];
    // Stops on a wrong count, because the loop below indexes diagnostics by the position of the
    // expected word.
    ASSERT_EQ(diagnostics.size(), row.words.size()) << row.name << ": " << published.dump();
    const std::string text8 = row.utf8;
    const std::u16string text16 = row.utf16;
    std::size_t from8 = 0, from16 = 0;
    for (std::size_t i = 0; i < row.words.size(); ++i) {
      const std::size_t at8 = text8.find(row.words[i].first, from8);
      const std::size_t at16 = text16.find(row.words[i].second, from16);
      // After an emoji and a space, "wrld" runs from 3 to 7 in UTF-16 units and from 5 to 9 in
      // bytes.
      const std::size_t start = utf8 ? at8 : at16;
      const std::size_t end = utf8 ? at8 + Length(row.words[i].first) : at16 + Length(row.words[i].second);
      const json& range = diagnostics[i]["range"];
      EXPECT_EQ(range["start"]["line"], 1) << row.name;
      EXPECT_EQ(range["end"]["line"], 1) << row.name;
      EXPECT_EQ(range["start"]["character"], start) << row.name << " word " << i;
      EXPECT_EQ(range["end"]["character"], end) << row.name << " word " << i;
      // The word itself comes back as UTF-8 whichever encoding the columns use.
      EXPECT_EQ(diagnostics[i]["data"]["word"], row.words[i].first) << row.name;
      // The next search starts past this word's first unit, so the expected words are found in
      // text order and one listed twice would not match the same place again.
      from8 = at8 + 1;
      from16 = at16 + 1;
    }
  }
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspRanges, InUtf16CodeUnits) { CheckRanges(false); }
TEST(LspRanges, InUtf8Bytes) { CheckRanges(true); }

}  // namespace
}  // namespace lexiprobe::lsp_test
