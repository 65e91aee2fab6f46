/*
 * Puts a TexFilter between the word finder and a sink that collects, and checks which words get
 * through. Each piece of text is first shown to the filter together with the sink, then FindWords
 * sends its words to the filter, which passes on those in prose. What is open at the end of a
 * piece stays open in the next.
 */
#include "text/tex_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexiprobe::text {
namespace {

// Each word is copied into a string, so the list does not depend on the piece it came from.
struct Collect : WordSink {
  std::vector<std::string> words;
  void Word(const TextWord& word) override { words.emplace_back(word.text); }
};

// The words of `lines` that TeX mode checks, one piece a line.
std::vector<std::string> ProseOf(const std::vector<std::string>& lines) {
  Collect collect;
  TexFilter filter;
  for (const std::string& line : lines) {
    // This comes before FindWords, because it is the only call that gives the filter the sink and
    // the text the words lie in.
    filter.Piece(line, true, collect);
    FindWords(line, Encoding::kUtf8, filter);
  }
  return collect.words;
}

using Words = std::vector<std::string>;

// The number of arguments skipped depends on the command: newenvironment takes three, so the
// fourth group, Brace, is prose. When newcommand is followed by a word in place of its second
// brace, the wait ends and the word is kept. The last cases leave an argument or a formula open at
// a line's end and close it on the next.
TEST(TexFilter, SkipsWhatIsNotProseAndKeepsWhatIs) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    Words words;
  } cases[] = {
      {"arguments_of_prose_commands",
       {"\\section{Introdction} \\emph{wrld} \\textbf{bold}"},
       {"Introdction", "wrld", "bold"}},
      {"naming_arguments", {"see \\cite{knuth84} \\ref{fig:one} \\label{sec:a} \\url{http://x.y} and"}, {"see", "and"}},
      {"optional_then_required", {"\\usepackage[utf8]{inputenc} \\documentclass[a4paper]{article} ok"}, {"ok"}},
      {"two_arguments", {"\\newcommand{\\qq}{\\textbf{zz}} after \\setlength{\\parindent}{0pt} end"}, {"after", "end"}},
      {"nested_braces", {"\\label{a{b}c} word"}, {"word"}},
      {"math", {"one $x + yy$ two $$zz$$ three \\(ab\\) four \\[cd\\] five"}, {"one", "two", "three", "four", "five"}},
      {"escaped_dollar_and_percent", {"costs \\$5 and 50\\% more"}, {"costs", "and", "more"}},
      {"comment", {"text % a commnt", "next"}, {"text", "next"}},
      {"verb", {"\\verb|qqqq| and \\verb*+rr+ ok"}, {"and", "ok"}},
      {"environments", {"\\begin{itemize} \\item one", "\\end{itemize}"}, {"one"}},
      {"math_environment_over_lines", {"a \\begin{equation}", "foo = barr", "\\end{equation} b"}, {"a", "b"}},
      {"verbatim_environment", {"\\begin{verbatim}", "int mian;", "\\end{verbatim}", "prose"}, {"prose"}},
      {"tabular_specification", {"\\begin{tabular}{lrc} cell \\end{tabular}"}, {"cell"}},
      {"one_specification_only", {"\\begin{tabular}{lrc}{cell} \\end{tabular}"}, {"cell"}},
      {"an_argument_missing", {"\\newcommand{\\qq} prose here"}, {"prose", "here"}},
      {"three_arguments", {"\\newenvironment{nte}{\\itshape}{\\par} {Brace} text"}, {"Brace", "text"}},
      {"argument_over_lines", {"\\cite{one,", "two} three"}, {"three"}},
      {"next_argument_on_the_next_line", {"\\newcommand{\\qq}", "{\\textbf{zz}} after"}, {"after"}},
      {"math_over_lines", {"a $x", "y$ b"}, {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ProseOf(c.lines), c.words) << c.name;
}

TEST(TexFilter, ACommentInALongLineGoesOnToItsEndAcrossPieces) {
  Collect collect;
  TexFilter filter;
  // The flag tells whether the piece ends its line. The comment begun in the first piece therefore
  // covers three, and four starts a new line as prose.
  for (const auto& [piece, ends] :
       {std::pair<std::string, bool>{"one % two ", false}, {"three", true}, {"four", true}}) {
    filter.Piece(piece, ends, collect);
    FindWords(piece, Encoding::kUtf8, filter);
  }
  EXPECT_EQ(collect.words, (Words{"one", "four"}));
}

TEST(TexFilter, ResetEndsWhatIsOpen) {
  Collect collect;
  TexFilter filter;
  filter.Piece("$open", true, collect);
  // The dollar sign opened a formula that would run on over the line's end and swallow the next
  // word.
  filter.Reset();
  filter.Piece("prose", true, collect);
  FindWords("prose", Encoding::kUtf8, filter);
  EXPECT_EQ(collect.words, Words{"prose"});
}

}  // namespace
}  // namespace lexiprobe::text
