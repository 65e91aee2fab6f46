/*
 * Leaves only the prose of a line for checking, by the rules of the document's language. DialectOf
 * turns a languageId into a dialect, and FindProse copies the line and has that dialect's scanner
 * blank the copy in place. The state it returns belongs to the next line's call, so lines have to
 * be scanned in order.
 */
#include "lsp/prose_filter.h"

#include <utility>

namespace lexiprobe::lsp {

namespace {

struct Named {
  std::string_view languageId;
  Dialect dialect;
};

constexpr Named kDialects[] = {
    {"markdown", Dialect::kMarkdown},
    {"latex", Dialect::kLatex},
    {"tex", Dialect::kLatex},
    {"restructuredtext", Dialect::kRst},
    {"rst", Dialect::kRst},
    {"c", Dialect::kCLike},
    {"cpp", Dialect::kCLike},
    {"objective-c", Dialect::kCLike},
    {"rust", Dialect::kCLike},
    {"go", Dialect::kCLike},
    {"java", Dialect::kCLike},
    {"javascript", Dialect::kJavaScript},
    {"javascriptreact", Dialect::kJavaScript},
    {"typescript", Dialect::kJavaScript},
    {"typescriptreact", Dialect::kJavaScript},
    {"python", Dialect::kPython},
    {"shellscript", Dialect::kShell},
    {"sh", Dialect::kShell},
    {"bash", Dialect::kShell},
};

}  // namespace

Dialect DialectOf(std::string_view languageId) {
  // The match is exact and case-sensitive: "cpp" is found, while "CPP" ends up as plain text.
  for (const Named& named : kDialects) {
    if (named.languageId == languageId) return named.dialect;
  }
  return Dialect::kPlain;
}

bool IsSource(Dialect dialect) {
  return dialect == Dialect::kCLike || dialect == Dialect::kJavaScript || dialect == Dialect::kPython ||
         dialect == Dialect::kShell;
}

void Blank(std::string& line, std::size_t begin, std::size_t end) {
  if (end > line.size()) end = line.size();
  for (std::size_t at = begin; at < end; ++at) line[at] = ' ';
}

// `open` must lie inside the line, and `closing` must differ from the character there, which is
// tested first. For "(a(b)c)" opened at 0 the depth goes 1, 2, 1, 0 and the result is 6.
std::size_t ClosingOf(const std::string& line, std::size_t open, char closing) {
  const char opening = line[open];
  int depth = 0;
  for (std::size_t at = open; at < line.size(); ++at) {
    if (line[at] == '\\') {
      ++at;
    } else if (line[at] == opening) {
      ++depth;
    } else if (line[at] == closing && --depth == 0) {
      return at;
    }
  }
  return std::string::npos;
}

ProseState FindProse(Dialect dialect, std::string_view line, ProseState state, const ProseOptions& options,
                     ProseLine& out) {
  out.text.assign(line);
  out.splits.clear();
  switch (dialect) {
    // Plain text carries nothing over; 1 merely differs from kDocumentStart.
    case Dialect::kPlain: return 1;
    case Dialect::kMarkdown: return MarkdownProse(out.text, state);
    case Dialect::kLatex: return LatexProse(out.text, state);
    case Dialect::kRst: return RstProse(out.text, state);
    case Dialect::kCLike:
    case Dialect::kJavaScript:
    case Dialect::kPython:
    case Dialect::kShell: return SourceProse(dialect, out.text, state, options, out.splits);
  }
  return state;
}

}  // namespace lexiprobe::lsp
