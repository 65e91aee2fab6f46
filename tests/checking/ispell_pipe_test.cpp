#include "checking/ispell_pipe.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/checking/fake_checker.h"

namespace lexiprobe::checking {
namespace {

class IspellPipeTest : public ::testing::Test {
 protected:
  std::string Answer(const std::string& line) {
    OutputBuffer out(nullptr);
    pipe.HandleLine(line, out);
    return out.text();
  }

  FakeChecker dictionary{{"hello", "world", "don't", "caf\xE9", "x86"}};
  SpellChecker checker{{&dictionary}};
  std::vector<std::string> saved;
  IspellPipe pipe{checker, {}, [this](const std::vector<std::string>& words) { saved = words; }};
};

struct PipeCase {
  const char* name;
  std::string line;
  std::string answer;
  IspellPipe::Options options = {};  // UTF-8, offsets in characters
};

class IspellPipeLines : public IspellPipeTest, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(IspellPipeLines, AnswerAsAnEditorExpects) {
  IspellPipe lines(checker, GetParam().options);
  OutputBuffer out(nullptr);
  lines.HandleLine(GetParam().line, out);
  EXPECT_EQ(out.text(), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IspellPipeLines,
    ::testing::Values(
        PipeCase{"correct_and_wrong", "hello wrld", "*\n# wrld 6\n\n"},
        PipeCase{"caret_counts_in_offsets", "^hello wrld", "*\n# wrld 7\n\n"},
        PipeCase{"caret_protects_commands", "^*wrld", "# wrld 2\n\n"}, PipeCase{"empty_line", "", "\n"},
        PipeCase{"only_caret", "^", "\n"}, PipeCase{"offsets_in_characters", "caf\xC3\xA9 wrld", "*\n# wrld 5\n\n"},
        PipeCase{"composed_before_the_lookup", "cafe\xCC\x81 wrld", "*\n# wrld 6\n\n"},
        PipeCase{"apostrophes", "don\xE2\x80\x99t hello's", "*\n# hello's 6\n\n"},
        PipeCase{"one_letter_and_not_cp1252",
                 "a \xC5\x81\xC3\xB3"
                 "d\xC5\xBA",
                 "*\n# \xC5\x81\xC3\xB3"
                 "d\xC5\xBA 2\n\n"},
        PipeCase{"too_long", std::string(41, 'x'), "# " + std::string(41, 'x') + " 0\n\n"},
        PipeCase{"letters_and_digits_whole", "x86 x87 1984", "*\n# x87 4\n\n"},
        PipeCase{"not_text_skipped", "see http://wrld.example/wrld me@wrld.org /wrld/wrld", "# see 0\n\n"},
        // What an editor that takes this for an older ispell sends: Latin-1.
        // It is answered in the bytes it came in, offsets in its characters.
        PipeCase{"latin1_read_as_cp1252", "caf\xE9 caff\xE9 it\x92s", "*\n# caff\xE9 5\n# it\x92s 11\n\n"},
        PipeCase{"formatter_commands_silent", "+", ""}, PipeCase{"tilde_silent", "~tex", ""},
        PipeCase{"minus_silent", "-", ""},
        PipeCase{"byte_offsets_when_asked", "^caf\xC3\xA9 wrld", "*\n# wrld 7\n\n", {text::Encoding::kUtf8, true}},
        PipeCase{"cp1252_input", "caf\xE9 wrld", "*\n# wrld 5\n\n", {text::Encoding::kCp1252, false}}),
    [](const ::testing::TestParamInfo<PipeCase>& info) { return info.param.name; });

// '+' turns TeX mode on until '-': what TeX markup holds that is not prose
// is skipped, over lines; command names are no words in either mode.
TEST_F(IspellPipeTest, PlusAndMinusSwitchTeXMode) {
  const std::string line = "\\emph{wrld} \\cite{wrld} $wrld$";
  EXPECT_EQ(Answer(line), "# wrld 6\n# wrld 18\n# wrld 25\n\n");
  EXPECT_EQ(Answer("+"), "");
  EXPECT_EQ(Answer(line), "# wrld 6\n\n");
  EXPECT_EQ(Answer("\\begin{equation} wrld"), "\n");
  EXPECT_EQ(Answer("wrld \\end{equation} hello"), "*\n\n");
  EXPECT_EQ(Answer("-"), "");
  EXPECT_EQ(Answer(line), "# wrld 6\n# wrld 18\n# wrld 25\n\n");
}

TEST_F(IspellPipeTest, BannerNamesAnIspellVersionEditorsAccept) {
  EXPECT_EQ(IspellPipe::Banner().rfind("@(#) International Ispell Version 3.", 0), 0u);
}

TEST_F(IspellPipeTest, TerseModeDropsTheStarLines) {
  EXPECT_EQ(Answer("!"), "");
  EXPECT_EQ(Answer("hello wrld"), "# wrld 6\n\n");
  EXPECT_EQ(Answer("%"), "");
  EXPECT_EQ(Answer("hello"), "*\n\n");
}

TEST_F(IspellPipeTest, AddedWordsAreAcceptedAndPersonalOnesSaved) {
  EXPECT_EQ(Answer("@wrld"), "");
  EXPECT_EQ(Answer("*Blorp"), "");
  EXPECT_EQ(Answer("&\xC3\x89T\xC3\x89"), "");
  EXPECT_EQ(Answer("*Z\xFCrichs"), "");  // Latin-1 from an editor
  EXPECT_EQ(Answer("wrld Blorp \xC3\xA9t\xC3\xA9 Z\xC3\xBCrichs"), "*\n*\n*\n*\n\n");
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(Answer("#"), "");
  // Session words (@) are not saved; & saves in small letters; all in UTF-8.
  EXPECT_EQ(saved, (std::vector<std::string>{"Blorp", "\xC3\xA9t\xC3\xA9", "Z\xC3\xBCrichs"}));
}

// The casings added words are taken in, as hunspell's pipe takes them: a
// word added with capitals only as written and in capitals; & adds it in
// small letters, and so in every casing.
TEST_F(IspellPipeTest, AddedWordsKeepTheirCase) {
  const struct {
    const char* command;
    const char* text;
    const char* answer;
  } cases[] = {
      {"*Zorpa", "zorpa Zorpa ZORPA zOrpa", "# zorpa 0\n*\n*\n# zOrpa 18\n\n"},
      {"@Zorpa", "zorpa Zorpa ZORPA", "# zorpa 0\n*\n*\n\n"},
      {"*zorpa", "zorpa Zorpa ZORPA zOrpa", "*\n*\n*\n# zOrpa 18\n\n"},
      {"*ZORPA", "zorpa Zorpa ZORPA", "# zorpa 0\n# Zorpa 6\n*\n\n"},
      {"*McZorp", "mczorp Mczorp McZorp MCZORP", "# mczorp 0\n# Mczorp 7\n*\n*\n\n"},
      {"&McZorp", "mczorp Mczorp MCZORP", "*\n*\n*\n\n"},
  };
  for (const auto& c : cases) {
    FakeChecker empty({});
    SpellChecker session{{&empty}};
    IspellPipe fresh{session, {}};
    OutputBuffer added(nullptr), out(nullptr);
    fresh.HandleLine(c.command, added);
    fresh.HandleLine(c.text, out);
    EXPECT_EQ(out.text(), c.answer) << c.command;
  }
}

TEST_F(IspellPipeTest, ALineInPiecesIsAnsweredAsOneLine) {
  // Offsets go on from piece to piece; each piece is read in its own
  // encoding; the empty line comes once, after the last piece.
  OutputBuffer out(nullptr);
  pipe.HandlePiece({"^hello wrld ", true, false, 1}, out);
  pipe.HandlePiece({"caf\xC3\xA9 zzz ", false, false, 1}, out);
  pipe.HandlePiece({"caf\xE9 yyy", false, true, 1}, out);
  EXPECT_EQ(out.text(), "*\n# wrld 7\n*\n# zzz 17\n*\n# yyy 26\n\n");
  // The rest of a long command line is no text.
  OutputBuffer command(nullptr);
  pipe.HandlePiece({"@blorp", true, false, 2}, command);
  pipe.HandlePiece({" wrld zzz", false, true, 2}, command);
  EXPECT_EQ(command.text(), "");
}

}  // namespace
}  // namespace lexiprobe::checking
