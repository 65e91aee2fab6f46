/*
 * Marks the parts of TeX markup that are not prose and holds back the words that start in them.
 * Piece walks the bytes and records skipped ranges through Skip; Command reads what a backslash
 * opens, and SkipFrom runs to the end of the formula, verbatim text or arguments under way. Word
 * then checks each word's offset against those ranges, so Piece must come first for the same
 * bytes. The state, closer, argument count and depth outlive a piece; the ranges do not.
 */
#include "text/tex_filter.h"

namespace lexiprobe::text {

namespace {

struct Naming {
  std::string_view name;
  int arguments;
};

// Commands whose arguments name things (keys, labels, files, lengths,
// colours, code) rather than say them.
constexpr Naming kNaming[] = {
    {"cite", 1},
    {"citep", 1},
    {"citet", 1},
    {"citeauthor", 1},
    {"nocite", 1},
    {"ref", 1},
    {"eqref", 1},
    {"pageref", 1},
    {"autoref", 1},
    {"cref", 1},
    {"Cref", 1},
    {"label", 1},
    {"url", 1},
    {"href", 1},
    {"usepackage", 1},
    {"RequirePackage", 1},
    {"documentclass", 1},
    {"input", 1},
    {"include", 1},
    {"includeonly", 1},
    {"includegraphics", 1},
    {"bibliography", 1},
    {"bibliographystyle", 1},
    {"bibitem", 1},
    {"pagestyle", 1},
    {"thispagestyle", 1},
    {"pagenumbering", 1},
    {"hspace", 1},
    {"vspace", 1},
    {"color", 1},
    {"pagecolor", 1},
    {"textcolor", 1},
    {"colorbox", 1},
    {"selectlanguage", 1},
    {"hyphenation", 1},
    {"index", 1},
    {"stepcounter", 1},
    {"refstepcounter", 1},
    {"end", 1},
    {"newtheorem", 1},
    {"enlargethispage", 1},
    {"newcommand", 2},
    {"renewcommand", 2},
    {"providecommand", 2},
    {"setlength", 2},
    {"addtolength", 2},
    {"settowidth", 2},
    {"setcounter", 2},
    {"addtocounter", 2},
    {"rule", 2},
    {"definecolor", 3},
    {"newenvironment", 3},
    {"renewenvironment", 3},
};

// Environments whose body is no prose.
constexpr std::string_view kNotProse[] = {
    "math",   "displaymath", "equation", "equation*", "align",    "align*",    "eqnarray",   "eqnarray*",
    "gather", "gather*",     "multline", "multline*", "verbatim", "verbatim*", "lstlisting", "comment",
};

// Environments whose first argument after \begin{name} is no prose.
constexpr std::string_view kWithSpecification[] = {"tabular", "array", "tabularx", "thebibliography"};

// Setting bit 0x20 folds upper case to lower: 'A' (0x41) becomes 'a' (0x61), while '[' becomes
// '{', just past 'z'.
bool IsAsciiLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

template <typename List>
bool Holds(const List& list, std::string_view name) {
  for (std::string_view entry : list) {
    if (entry == name) return true;
  }
  return false;
}

}  // namespace

void TexFilter::Reset() {
  state_ = State::kProse;
  closer_.clear();
  arguments_ = depth_ = 0;
}

// Joins a range that touches the last one, so "$x$" gives 0-1 and then 1-3, stored as 0-3. Calls
// come in rising order, which keeps the list sorted for Word; an empty range, as SkipFrom gives
// when no argument follows, is dropped.
void TexFilter::Skip(std::size_t from, std::size_t to) {
  if (to <= from) return;
  if (!skipped_.empty() && skipped_.back().second == from) {
    skipped_.back().second = to;
  } else {
    skipped_.emplace_back(from, to);
  }
}

void TexFilter::Piece(std::string_view bytes, bool endsLine, WordSink& next) {
  next_ = &next;
  piece_ = bytes;
  skipped_.clear();
  nextRange_ = 0;
  const std::size_t n = bytes.size();
  if (state_ == State::kComment) {
    Skip(0, n);
    if (endsLine) state_ = State::kProse;
    return;
  }
  std::size_t i = 0;
  while (i < n) {
    if (state_ != State::kProse) {
      const std::size_t end = SkipFrom(i);
      Skip(i, end);
      i = end;
      continue;
    }
    const char c = bytes[i];
    if (c == '%') {
      Skip(i, n);
      if (!endsLine) state_ = State::kComment;
      break;
    }
    if (c == '$') {
      // The second dollar has to be looked for here, or in "$$x$$" it would close the formula at
      // once.
      closer_ = i + 1 < n && bytes[i + 1] == '$' ? "$$" : "$";
      state_ = State::kClosedBy;
      Skip(i, i + closer_.size());
      i += closer_.size();
      continue;
    }
    i = c == '\\' ? Command(i) : i + 1;
  }
}

// Returns where Piece goes on, at most the piece's end. When it leaves a state other than kProse,
// Piece hands the next bytes to SkipFrom.
std::size_t TexFilter::Command(std::size_t at) {
  const std::size_t n = piece_.size();
  const std::size_t next = at + 1;
  if (next >= n) return n;
  const char d = piece_[next];
  if (d == '(' || d == '[') {
    closer_ = d == '(' ? "\\)" : "\\]";
    state_ = State::kClosedBy;
    Skip(at, at + 2);
    return at + 2;
  }
  if (!IsAsciiLetter(d)) return at + 2;  // an escaped character: \% \$ \{ \\ (a line break)
  std::size_t end = next;
  while (end < n && IsAsciiLetter(piece_[end])) ++end;
  const std::string_view name = piece_.substr(next, end - next);
  if (name == "verb") {
    if (end < n && piece_[end] == '*') ++end;
    if (end >= n) return n;
    // The character after the name is the delimiter: in \verb|a_b| the closer is "|".
    closer_.assign(1, piece_[end]);
    state_ = State::kClosedBy;
    Skip(at, end + 1);
    return end + 1;
  }
  auto skipArguments = [&](int count) {
    state_ = State::kArguments;
    arguments_ = count;
    depth_ = 0;
  };
  if (name == "begin") {
    std::size_t open = end;
    while (open < n && piece_[open] == ' ') ++open;
    const std::size_t close = open < n && piece_[open] == '{' ? piece_.find('}', open) : std::string_view::npos;
    if (close == std::string_view::npos) {
      skipArguments(1);  // the name comes later
      return end;
    }
    const std::string_view environment = piece_.substr(open + 1, close - open - 1);
    Skip(at, close + 1);
    if (Holds(kNotProse, environment)) {
      // The closer is the whole \end{name}, so other commands and dollar signs in the body change
      // nothing.
      closer_ = "\\end{" + std::string(environment) + "}";
      state_ = State::kClosedBy;
    } else if (Holds(kWithSpecification, environment)) {
      skipArguments(1);
    }
    return close + 1;
  }
  for (const Naming& naming : kNaming) {
    if (naming.name == name) {
      skipArguments(naming.arguments);
      break;
    }
  }
  return end;
}

std::size_t TexFilter::SkipFrom(std::size_t at) {
  const std::size_t n = piece_.size();
  if (state_ == State::kClosedBy) {
    const std::size_t found = piece_.find(closer_, at);
    if (found == std::string_view::npos) return n;
    state_ = State::kProse;
    return found + closer_.size();
  }
  // Arguments: groups in braces, and the optional ones in brackets before them.
  std::size_t i = at;
  while (i < n) {
    const char c = piece_[i];
    if (depth_ == 0) {
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '{' || c == '[') {
        open_ = c;
        depth_ = 1;
        ++i;
      } else {
        state_ = State::kProse;  // no more arguments
        return i;
      }
      continue;
    }
    if (c == '\\') {
      i += 2;  // an escaped bracket
      continue;
    }
    // Only the kind of bracket that opened the group is counted. A closed [ ] group leaves
    // arguments_ alone: in \cite[p. 2]{key} the ] brings depth_ to 0 with one argument still due,
    // and the } then takes arguments_ to 0 and ends the skip.
    if (c == open_) {
      ++depth_;
    } else if (c == (open_ == '{' ? '}' : ']') && --depth_ == 0 && open_ == '{' && --arguments_ == 0) {
      state_ = State::kProse;
      return i + 1;
    }
    ++i;
  }
  return n;
}

// Words must come in rising byteOffset, since nextRange_ only moves forward within a piece. Ranges
// are half-open and only a word's start is tested: with 0-3 skipped, a word at 2 is dropped and
// one at 3 goes on.
void TexFilter::Word(const TextWord& word) {
  while (nextRange_ < skipped_.size() && skipped_[nextRange_].second <= word.byteOffset) ++nextRange_;
  if (nextRange_ < skipped_.size() && skipped_[nextRange_].first <= word.byteOffset) return;
  if (next_ != nullptr) next_->Word(word);
}

}  // namespace lexiprobe::text
