// LaTeX: the prose is the text and the arguments that hold text; command
// names, math, verbatim environments and the arguments that name things
// (labels, references, citations, files, packages, environments) are not.
#include <cctype>
#include <string_view>

#include "lsp/prose_filter.h"

namespace lexiprobe::lsp {

namespace {

constexpr ProseState kSeen = 1;
constexpr ProseState kMath = 2;      // display math: \[ ... \], $$ ... $$, or an environment (index in bits 8-15)
constexpr ProseState kVerbatim = 4;  // a verbatim environment (index in bits 8-15)

// Commands whose first braced argument names something.
constexpr std::string_view kNamingCommands[] = {"begin",
                                                "end",
                                                "label",
                                                "ref",
                                                "eqref",
                                                "pageref",
                                                "autoref",
                                                "cref",
                                                "Cref",
                                                "cite",
                                                "citep",
                                                "citet",
                                                "nocite",
                                                "usepackage",
                                                "RequirePackage",
                                                "documentclass",
                                                "input",
                                                "include",
                                                "includegraphics",
                                                "url",
                                                "href",
                                                "bibliography",
                                                "bibliographystyle",
                                                "newcommand",
                                                "renewcommand",
                                                "providecommand",
                                                "newenvironment",
                                                "renewenvironment",
                                                "usetikzlibrary",
                                                "hypersetup",
                                                "setlength",
                                                "addtolength",
                                                "setcounter",
                                                "addtocounter",
                                                "newcounter",
                                                "pagestyle",
                                                "thispagestyle",
                                                "color",
                                                "textcolor",
                                                "definecolor",
                                                "lstinputlisting",
                                                "verb",
                                                "graphicspath",
                                                "geometry",
                                                "DeclareMathOperator",
                                                "hspace",
                                                "vspace",
                                                "fontsize",
                                                "selectlanguage"};

// Environments in which nothing is prose; the index goes into the state.
constexpr std::string_view kClosedEnvironments[] = {
    "equation", "equation*",   "align",   "align*",      "gather",   "gather*",   "multline",   "multline*",
    "eqnarray", "eqnarray*",   "math",    "displaymath", "verbatim", "verbatim*", "lstlisting", "minted",
    "comment",  "tikzpicture", "alignat", "alignat*",    "flalign",  "flalign*"};

// Compares the whole name with its case, which is why `cref` and `Cref` are both listed.
bool IsNaming(std::string_view command) {
  for (std::string_view name : kNamingCommands) {
    if (name == command) return true;
  }
  return false;
}

// The index travels in eight bits of the state, where 0xFF is taken for math opened by a symbol,
// so the table may hold at most 255 entries. An unknown or empty name gives -1.
int ClosedEnvironment(std::string_view name) {
  for (std::size_t i = 0; i < sizeof kClosedEnvironments / sizeof kClosedEnvironments[0]; ++i) {
    if (kClosedEnvironments[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// The end of a group opened at `open` ('{' or '['), or npos.
std::size_t GroupEnd(const std::string& line, std::size_t open) {
  return ClosingOf(line, open, line[open] == '{' ? '}' : ']');
}

// Blanks from `at` until `closing` (found from `at`); the position after it,
// or the line's end when it is not on this line.
std::size_t BlankThrough(std::string& line, std::size_t at, std::string_view closing, bool& found) {
  std::size_t close = std::string::npos;
  for (std::size_t search = at; search < line.size(); ++search) {
    // An escaped character is stepped over, so the `$` of `\$` closes nothing. This is off for a
    // closing that itself begins with a backslash: its first character would be skipped and the
    // closing never found.
    if (line[search] == '\\' && closing[0] != '\\') {
      ++search;
      continue;
    }
    if (line.compare(search, closing.size(), closing) == 0) {
      close = search;
      break;
    }
  }
  found = close != std::string::npos;
  // Without a closing the rest of the line is blanked as well; `found` lets the caller decide
  // whether the next line is still inside.
  const std::size_t end = found ? close + closing.size() : line.size();
  Blank(line, at, end);
  return end;
}

}  // namespace

// Blanks in place whatever is not prose and returns what the line leaves open. It first finishes a
// block open from the line above, then makes one pass from left to right in which `at` moves past
// each piece handled. Positions are used again after a Blank, so blanking must not change the
// line's length. The state holds a kind, the index of the closing in bits 8-15 and, for `$$`, bit
// 16; the returns below and the decoding at the top have to agree on this.
ProseState LatexProse(std::string& line, ProseState state) {
  std::size_t at = 0;
  // What the last line left open.
  if (state & (kMath | kVerbatim)) {
    // Rebuilds the closing text from the state. 0x203 is kSeen, kMath and index 2, so
    // `\end{align}` is looked for; 0xFF03 waits for `\]` and 0x1FF03 for `$$`.
    const int index = static_cast<int>((state >> 8) & 0xFF);
    std::string closing;
    if (index == 0xFF) {
      closing = (state & 0x10000) ? "$$" : "\\]";
    } else {
      closing = "\\end{" + std::string(kClosedEnvironments[index]) + "}";
    }
    bool found = false;
    at = BlankThrough(line, 0, closing, found);
    // The whole line is blank by now, and the next line gets the same state.
    if (!found) return state;
    state = kSeen;
  }
  state = kSeen;
  while (at < line.size()) {
    const char c = line[at];
    if (c == '%') {
      // A comment: its words are prose, its commands are not; go on.
      Blank(line, at, at + 1);
      ++at;
    } else if (c == '$') {
      const bool display = at + 1 < line.size() && line[at + 1] == '$';
      bool found = false;
      // The search starts past the opener, which would otherwise be found as its own closing. In
      // `$x$` it starts at 1, finds the `$` at 2 and returns 3; the opener is blanked separately.
      const std::size_t next = BlankThrough(line, at + (display ? 2 : 1), display ? "$$" : "$", found);
      Blank(line, at, at + (display ? 2 : 1));
      // Only display math is carried to the next line; an inline formula without its closing is
      // blanked to the end of this one.
      if (!found && display) return kSeen | kMath | (0xFFu << 8) | 0x10000;
      at = next;
    } else if (c == '\\') {
      std::size_t end = at + 1;
      while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
      if (end == at + 1) {
        // \\ \% \& \$ \( \[: two characters; math openers blank to their closers.
        const char next = at + 1 < line.size() ? line[at + 1] : '\0';
        // `\\` is consumed as a pair further down, so the bracket in `\\[2pt]` is not taken for
        // the start of display math.
        if (next == '(' || next == '[') {
          bool found = false;
          const std::size_t after = BlankThrough(line, at, next == '(' ? "\\)" : "\\]", found);
          if (!found && next == '[') return kSeen | kMath | (0xFFu << 8);
          at = after;
        } else {
          Blank(line, at, at + 2);
          at += 2;
        }
        continue;
      }
      if (end < line.size() && line[end] == '*') ++end;
      const std::string command = line.substr(at + 1, end - at - 1);
      Blank(line, at, end);
      at = end;
      // The arguments of other commands stay in the line and are scanned as text: `\emph{word}`
      // loses `\emph` and keeps `word`.
      if (!IsNaming(command)) continue;
      // Its optional arguments and its first argument are names.
      std::size_t next = at;
      while (next < line.size() && line[next] == ' ') ++next;
      while (next < line.size() && line[next] == '[') {
        const std::size_t close = GroupEnd(line, next);
        if (close == std::string::npos) break;
        Blank(line, next, close + 1);
        next = close + 1;
      }
      if (next < line.size() && line[next] == '{') {
        const std::size_t close = GroupEnd(line, next);
        // A brace that is not closed here blanks the rest of the line. The name is then empty,
        // which matches no environment.
        const std::size_t stop = close == std::string::npos ? line.size() : close + 1;
        // Copied before the group is blanked, since the environment is looked up by it afterwards.
        const std::string name = close == std::string::npos ? "" : line.substr(next + 1, close - next - 1);
        Blank(line, next, stop);
        next = stop;
        const int index = ClosedEnvironment(name);
        // The lookup runs for every naming command, but only `\begin` opens an environment;
        // `\label{align}` does not.
        if (command == "begin" && index >= 0) {
          const std::string closing = "\\end{" + name + "}";
          bool found = false;
          // An environment that closes on the same line leaves no state, and the text after its
          // `\end` is scanned as usual.
          next = BlankThrough(line, next, closing, found);
          if (!found) {
            // Both kinds are resumed in the same way, by the index. An open `verbatim` has index
            // 12 and gives 0xC05, an open `align` index 2 and 0x203.
            const ProseState kind =
                (name.rfind("verbatim", 0) == 0 || name == "lstlisting" || name == "minted" || name == "comment")
                    ? kVerbatim
                    : kMath;
            return kSeen | kind | (static_cast<ProseState>(index) << 8);
          }
        }
      }
      at = next;
    } else {
      ++at;
    }
  }
  // Blocks still open have returned above, so this line ends in plain text.
  return state;
}

}  // namespace lexiprobe::lsp
