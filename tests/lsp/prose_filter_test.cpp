/*
 * Pins down which words of a document are offered for spell checking, by language: prose in
 * markup, comments and strings in source code, and parts of identifiers on request. The tests go
 * through TextWords, which runs a whole document through CheckedLines and reads the words back
 * from its results. Expected lists are compared whole and in order, so a word that leaks in fails
 * a case just as a lost one does.
 */
#include "lsp/prose_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/checked_lines.h"
#include "lsp/text_document.h"

namespace lexiprobe::lsp {
namespace {

// Every word the document's language counts as text, in order.
std::vector<std::string> TextWords(const std::string& languageId, const std::string& text, bool identifiers = false) {
  const TextDocument document(languageId, text);
  CheckedLines checked(DialectOf(languageId), ProseOptions{identifiers});
  // The callback stands in for the dictionary and returns true for whatever word it is asked
  // about, and the tests rely on that reporting it as a misspelling. The misspellings are thus the
  // list of words that got through the filter.
  checked.CheckAll(document, [](std::string_view) { return true; });
  std::vector<std::string> words;
  for (std::size_t line = 0; line < checked.size(); ++line) {
    for (const Misspelling& word : checked.line(line)) {
      // begin and end are offsets into this one line, so the word is cut from the line and not
      // from the whole text.
      words.push_back(document.lines()[line].substr(word.begin, word.end - word.begin));
    }
  }
  return words;
}

using Words = std::vector<std::string>;

// Context decides several cases: "---" opens front matter on the first line but not later, and
// four spaces of indent mean code after a plain paragraph but text inside a list item. A span
// opened by two backticks runs over a single one, so nothing of "a ` b" comes out.
TEST(ProseFilter, MarkdownLeavesOutCodeLinksAndFrontMatter) {
  const struct {
    const char* name;
    const char* text;
    Words words;
  } cases[] = {
      {"front matter", "---\ntitle: fm\n---\nbody", {"body"}},
      {"a rule later is no front matter", "top\n---\nnext", {"top", "next"}},
      {"code spans", "say `cd dir` and ``a ` b`` now", {"say", "and", "now"}},
      {"fenced blocks", "before\n```python\nimport os\n```\nafter\n~~~~\nx y\n~~~~\nend", {"before", "after", "end"}},
      {"a fence closes only with its own kind", "```\n~~~\ncode\n```\nout", {"out"}},
      {"indented code after a blank line", "text\n\n    code here\n\nmore", {"text", "more"}},
      {"indented list continuation is text", "- item\n\n    continued", {"item", "continued"}},
      {"link targets and labels",
       "[see here](http://a.b/c \"t\") and [ref][lbl] ![alt](img.png)",
       {"see", "here", "and", "ref", "alt"}},
      {"reference definitions", "[lbl]: http://example.com/x", {}},
      {"URLs, autolinks, tags and entities",
       "go https://a.b/c <http://x.y> <b>bold</b> &amp; fin",
       {"go", "bold", "fin"}},
      {"only an entity is one", "fish & chips; &copy; fin", {"fish", "chips", "fin"}},
      {"a list item marked with a tab", "  -\titem\n\n    continued", {"item", "continued"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextWords("markdown", c.text), c.words) << c.name;
}

TEST(ProseFilter, LatexChecksArgumentsNotCommandsOrMath) {
  const struct {
    const char* name;
    const char* text;
    Words words;
  } cases[] = {
      {"command names", "\\section{Intro} \\textbf{bold} text", {"Intro", "bold", "text"}},
      {"naming arguments", "\\label{sec:x} \\ref{fig} \\cite[p.~3]{knuth} \\usepackage[utf8]{inputenc} ok", {"ok"}},
      {"inline math", "where $x^{abc}$ and \\(yy\\) hold", {"where", "and", "hold"}},
      {"display math across lines", "a\n\\[\nxyz\n\\]\nb", {"a", "b"}},
      {"math environments", "\\begin{equation}\nfoo\n\\end{equation} bar", {"bar"}},
      {"verbatim", "\\begin{verbatim}\nraw\n\\end{verbatim}\ndone", {"done"}},
      {"escapes and comments", "50\\% off % a note", {"off", "a", "note"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextWords("latex", c.text), c.words) << c.name;
}

// Roles differ: the content of :func: is left out, that of :emphasis: is text. Indentation differs
// too: a block under "Example::" is literal, while the same indent under "term" is prose. A
// comment takes its indented continuation lines with it.
TEST(ProseFilter, RestructuredTextLeavesOutLiteralsRolesAndDirectives) {
  const struct {
    const char* name;
    const char* text;
    Words words;
  } cases[] = {
      {"inline literals and roles", "use ``code`` and :func:`name` or :emphasis:`word`", {"use", "and", "or", "word"}},
      {"embedded targets", "`Link text <https://x.y/z>`_ end", {"Link", "text", "end"}},
      {"literal blocks", "Example::\n\n    code\n\nback", {"Example", "back"}},
      {"code directives", ".. code-block:: python\n\n   x = 1\n\nafter", {"after"}},
      {"admonitions are text", ".. note:: Mind this\n", {"Mind", "this"}},
      {"comments and targets", ".. a comment\n   continued\n.. _name: http://x\ntext", {"text"}},
      {"field names", ":param value: the input", {"the", "input"}},
      {"an indented body under a paragraph line", "term\n    its meaning", {"term", "its", "meaning"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextWords("restructuredtext", c.text), c.words) << c.name;
}

// Escapes and directives must go before words are cut: in "items\nfound" written in C, the escape
// would otherwise leave "nfound". A quote in Rust may open a lifetime, so 'abc must not start a
// literal that swallows the code after it. A "%(" that is not closed is no directive, and its
// words stay text.
TEST(ProseFilter, SourceFilesOfferTheirCommentsAndStrings) {
  const struct {
    const char* name;
    const char* languageId;
    const char* text;
    Words words;
  } cases[] = {
      {"C comments and strings",
       "c",
       "int cnt = 0; // count it\nputs(\"Hello wrld\");",
       {"count", "it", "Hello", "wrld"}},
      {"block comments across lines", "cpp", "x; /* one\ntwo */ y = z;", {"one", "two"}},
      {"escapes and printf directives", "c", "printf(\"%-5.2f items\\nfound %s\");", {"items", "found"}},
      {"includes are names", "c", "#include \"widget.h\"\n#include <vector>", {}},
      {"character literals and lifetimes", "rust", "let c = 'q'; fn f<'abc>(s: &'abc str) {} // note", {"note"}},
      {"Go raw strings", "go", "s := `raw\ntext` // end", {"raw", "text", "end"}},
      {"JavaScript quotes and templates",
       "javascript",
       "f('single one', `tpl ${expr} tail`)",
       {"single", "one", "tpl", "tail"}},
      {"Python triple quotes",
       "python",
       "def f():\n    \"\"\"Docs\n    here\"\"\"\n    return 'str' # done",
       {"Docs", "here", "str", "done"}},
      {"Python format fields", "python", "print(f\"{value} left\" % (a,))", {"left"}},
      {"a named directive left open is text",
       "python",
       "x = \"\"\"Docs\nhere %(name is open\"\"\"",
       {"Docs", "here", "name", "is", "open"}},
      {"shell comments, quotes and variables",
       "shellscript",
       "echo \"Hi $USER ${HOME} there\" # bye\nx=$#",
       {"Hi", "there", "bye"}},
      {"a # inside a shell word starts no comment", "shellscript", "echo x#y here # note", {"note"}},
      {"a shell string's escapes", "shellscript", "echo \"say \\nhello\"", {"say", "hello"}},
      {"an unknown language is all text", "fortran", "x = y", {"x", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextWords(c.languageId, c.text), c.words) << c.name;
}

// Without the option, code yields no words. With it, a run of capitals ends before the one that
// starts the next part, so HTTPServer gives HTTP and Server, and parseXMLDoc gives parse, XML and
// Doc. Keywords and built-in names such as int, def, self and True are not offered.
TEST(ProseFilter, IdentifiersSplitAtCamelAndSnakeCaseWhenAsked) {
  EXPECT_EQ(TextWords("cpp", "int getFileName(HTTPServer* my_server);"), Words{});
  EXPECT_EQ(TextWords("cpp", "int getFileName(HTTPServer* my_server); // ok", true),
            (Words{"get", "File", "Name", "HTTP", "Server", "my", "server", "ok"}));
  EXPECT_EQ(TextWords("python", "def parseXMLDoc(self): return True", true), (Words{"parse", "XML", "Doc"}));
}

}  // namespace
}  // namespace lexiprobe::lsp
