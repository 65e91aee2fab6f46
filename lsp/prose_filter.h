#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::lsp {

// The kinds of document whose text is told apart from the rest.
enum class Dialect {
  kPlain,       // every word is text
  kMarkdown,    // not code spans and blocks, URLs, link targets, HTML tags, front matter
  kLatex,       // not command names, math, or the arguments that name things (\label, \cite, ...)
  kRst,         // not literal blocks, inline literals, roles, link targets, directives' names
  kCLike,       // C, C++, Rust, Go, Java: comments and string literals (not character literals)
  kJavaScript,  // JavaScript, TypeScript: comments, strings in any quotes, templates
  kPython,      // comments and string literals, triple-quoted ones across lines
  kShell,       // comments and quoted strings
};

// The dialect of a document by its languageId; plain text for any other.
Dialect DialectOf(std::string_view languageId);
bool IsSource(Dialect dialect);

struct ProseOptions {
  // In source files, also the identifiers of the code itself, in parts:
  // camelCase and snake_case words split where their parts meet.
  bool identifiers = false;
};

// A line with what is not text blanked out: every such byte is a space, so
// that the words left stand at their own offsets.
struct ProseLine {
  std::string text;
  // Offsets inside a word of `text` where it is two words (getFileName is
  // get, File, Name); ascending.
  std::vector<std::size_t> splits;
};

// What a line leaves open for the next (a code block, a comment, a string),
// 0 before the first line of a document.
using ProseState = std::uint32_t;
constexpr ProseState kDocumentStart = 0;

// Fills `out` for one line; returns the state after it.
ProseState FindProse(Dialect dialect, std::string_view line, ProseState state, const ProseOptions& options,
                     ProseLine& out);

// The dialects' own scanners (one file each).
ProseState MarkdownProse(std::string& line, ProseState state);
ProseState LatexProse(std::string& line, ProseState state);
ProseState RstProse(std::string& line, ProseState state);
ProseState SourceProse(Dialect dialect, std::string& line, ProseState state, const ProseOptions& options,
                       std::vector<std::size_t>& splits);

// Spaces over line[begin, end) (clamped to the line).
void Blank(std::string& line, std::size_t begin, std::size_t end);
// Where the bracket at `open` closes, `closing` counted against nested
// openings and backslash escapes skipped; npos when not on this line.
std::size_t ClosingOf(const std::string& line, std::size_t open, char closing);

}  // namespace lexiprobe::lsp
