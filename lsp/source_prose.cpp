// Source files: comments and string literals are prose, the code is not
// (or, when asked, its identifiers in parts). Escapes, format directives and
// what strings interpolate are blanked inside strings.
#include <cctype>
#include <string_view>

#include "lsp/prose_filter.h"

namespace lexiprobe::lsp {

namespace {

constexpr ProseState kSeen = 1;
constexpr ProseState kBlockComment = 2;
constexpr ProseState kString = 4;  // quote character in bits 8-15
constexpr ProseState kTriple = 8;  // Python's """ and '''

constexpr std::string_view kCLikeKeywords[] = {
    "auto",      "bool",   "break",    "case",     "char",      "const",   "constexpr",  "continue",  "default",
    "delete",    "do",     "double",   "else",     "enum",      "extern",  "false",      "float",     "for",
    "fn",        "func",   "goto",     "if",       "impl",      "int",     "let",        "long",      "mut",
    "namespace", "new",    "nullptr",  "pub",      "return",    "short",   "signed",     "sizeof",    "static",
    "struct",    "switch", "template", "this",     "true",      "typedef", "typename",   "union",     "unsigned",
    "using",     "var",    "void",     "volatile", "while",     "const",   "elif",       "endif",     "ifdef",
    "ifndef",    "define", "include",  "pragma",   "std",       "usize",   "isize",      "u8",        "u16",
    "u32",       "u64",    "i8",       "i16",      "i32",       "i64",     "f32",        "f64",       "str",
    "mod",       "crate",  "async",    "await",    "function",  "typeof",  "instanceof", "undefined", "null",
    "export",    "import", "chan",     "defer",    "interface", "package", "uint",       "int8",      "int16",
    "int32",     "int64",  "uint8",    "uint16",   "uint32",    "uint64",  "size_t",     "ptr",       "args",
    "argc",      "argv",   "println",  "printf",   "fmt",       "src"};
constexpr std::string_view kPythonKeywords[] = {
    "and",  "as",   "assert", "async", "await",      "break", "class", "continue", "def",   "del",
    "elif", "else", "except", "False", "finally",    "for",   "from",  "global",   "if",    "import",
    "in",   "is",   "lambda", "None",  "nonlocal",   "not",   "or",    "pass",     "raise", "return",
    "True", "try",  "while",  "with",  "yield",      "self",  "cls",   "str",      "int",   "dict",
    "len",  "args", "kwargs", "init",  "isinstance", "bool"};
constexpr std::string_view kShellKeywords[] = {
    "if",     "then", "else",     "elif",  "fi",     "case",     "esac",  "for",    "while", "until", "do",
    "done",   "in",   "function", "local", "export", "readonly", "echo",  "printf", "set",   "shift", "exit",
    "return", "eval", "exec",     "cd",    "ls",     "rm",       "mkdir", "sed",    "awk",   "grep"};

template <std::size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
  for (std::string_view known : names) {
    if (known == name) return true;
  }
  return false;
}

bool IsKeyword(Dialect dialect, std::string_view word) {
  switch (dialect) {
    case Dialect::kPython: return Contains(kPythonKeywords, word);
    case Dialect::kShell: return Contains(kShellKeywords, word);
    default: return Contains(kCLikeKeywords, word);
  }
}

bool IsIdentifierByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return std::isalnum(b) || c == '_' || b >= 0x80;
}

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

class Scanner {
 public:
  Scanner(Dialect dialect, std::string& line, const ProseOptions& options, std::vector<std::size_t>& splits)
      : dialect_(dialect), line_(line), options_(options), splits_(splits) {}

  ProseState Run(ProseState state);

 private:
  bool At(std::size_t at, std::string_view text) const { return line_.compare(at, text.size(), text) == 0; }
  // Code from `at_` to the next comment or string; returns what opens there.
  ProseState Code();
  // The rest of a string closed by `quote` (three of them when `triple`);
  // the state if it goes on past the line.
  ProseState String(char quote, bool triple);
  void Identifier(std::size_t begin, std::size_t end);
  // An escape, format directive or interpolation at at_: blanked, true.
  bool StringNoise(char quote);

  Dialect dialect_;
  std::string& line_;
  const ProseOptions& options_;
  std::vector<std::size_t>& splits_;
  std::size_t at_ = 0;
};

void Scanner::Identifier(std::size_t begin, std::size_t end) {
  const std::string_view word(line_.data() + begin, end - begin);
  if (!options_.identifiers || IsKeyword(dialect_, word)) {
    Blank(line_, begin, end);
    return;
  }
  // camelCase, PascalCase and HTTPServer: a part starts at a capital after
  // a small letter, or at the last capital of a run before a small letter.
  for (std::size_t at = begin + 1; at < end; ++at) {
    const char before = line_[at - 1];
    const char here = line_[at];
    if ((IsLower(before) && IsUpper(here)) ||
        (IsUpper(before) && IsUpper(here) && at + 1 < end && IsLower(line_[at + 1]))) {
      splits_.push_back(at);
    }
  }
}

ProseState Scanner::Code() {
  const bool preprocessor = dialect_ == Dialect::kCLike && line_.find_first_not_of(" \t") != std::string::npos &&
                            line_[line_.find_first_not_of(" \t")] == '#';
  // Whether a blank or the line's start comes before at_: in a shell only a
  // # there starts a comment (x#y and $# do not). The line cannot tell once
  // the code before is blanked.
  bool afterBlank = at_ == 0;
  while (at_ < line_.size()) {
    const char c = line_[at_];
    if (IsIdentifierByte(c)) {
      const std::size_t begin = at_;
      while (at_ < line_.size() && IsIdentifierByte(line_[at_])) ++at_;
      if (std::isdigit(static_cast<unsigned char>(line_[begin]))) {
        Blank(line_, begin, at_);
      } else {
        Identifier(begin, at_);
      }
      afterBlank = false;
      continue;
    }
    if (dialect_ == Dialect::kCLike || dialect_ == Dialect::kJavaScript) {
      if (At(at_, "//")) return kSeen;  // the rest is a comment
      if (At(at_, "/*")) {
        Blank(line_, at_, at_ + 2);
        at_ += 2;
        return kBlockComment;
      }
      if (preprocessor && c == '"') {
        // #include "file.h": a name, not a string.
        Blank(line_, at_, line_.size());
        at_ = line_.size();
        return kSeen;
      }
    } else if (c == '#' && (dialect_ == Dialect::kPython || afterBlank)) {
      Blank(line_, at_, at_ + 1);
      return kSeen;
    }
    if (c == '\'' && dialect_ == Dialect::kCLike) {
      // A character literal ('x', '\n', '\u{1F600}') holds no prose; a quote
      // with none closing it nearby is a Rust lifetime or a digit separator.
      std::size_t close = at_ + 1;
      if (close < line_.size() && line_[close] == ' ') ++close;
      while (close < line_.size() && close <= at_ + 11 && line_[close] != '\'' && line_[close] != ' ') {
        close += line_[close] == '\\' ? 2 : 1;
      }
      const bool literal = close < line_.size() && line_[close] == '\'';
      const std::size_t end = literal ? close + 1 : at_ + 1;
      Blank(line_, at_, end);
      at_ = end;
      afterBlank = false;
      continue;
    }
    if (c == '"' || c == '\'' || (c == '`' && (dialect_ == Dialect::kCLike || dialect_ == Dialect::kJavaScript))) {
      const bool triple = dialect_ == Dialect::kPython && (At(at_, "\"\"\"") || At(at_, "'''"));
      Blank(line_, at_, at_ + (triple ? 3 : 1));
      at_ += triple ? 3 : 1;
      return kString | (static_cast<ProseState>(static_cast<unsigned char>(c)) << 8) | (triple ? kTriple : 0);
    }
    afterBlank = c == ' ' || c == '\t';
    Blank(line_, at_, at_ + 1);
    ++at_;
  }
  return kSeen;
}

bool Scanner::StringNoise(char quote) {
  const char c = line_[at_];
  if (c == '\\' && dialect_ != Dialect::kShell) {
    std::size_t end = at_ + 2;
    const char kind = at_ + 1 < line_.size() ? line_[at_ + 1] : '\0';
    if (kind == 'x' || kind == 'u' || kind == 'U' || kind == 'N') {
      if (end < line_.size() && line_[end] == '{') {
        const std::size_t close = line_.find('}', end);
        end = close == std::string::npos ? line_.size() : close + 1;
      } else {
        while (end < line_.size() && std::isxdigit(static_cast<unsigned char>(line_[end]))) ++end;
      }
    }
    Blank(line_, at_, end);
    at_ = end;
    return true;
  }
  if (c == '%' && dialect_ != Dialect::kShell) {
    // printf's directives: %s %-10.3f %lld %(name)s %v
    std::size_t end = at_ + 1;
    if (end < line_.size() && line_[end] == '(') {
      const std::size_t close = line_.find(')', end);
      if (close == std::string::npos) return false;
      end = close + 1;
    }
    while (end < line_.size() && std::string_view("-+#0123456789.*").find(line_[end]) != std::string_view::npos) {
      ++end;
    }
    while (end < line_.size() && std::string_view("hlLqjzt").find(line_[end]) != std::string_view::npos) ++end;
    if (end < line_.size() && (std::isalpha(static_cast<unsigned char>(line_[end])) || line_[end] == '%')) {
      Blank(line_, at_, end + 1);
      at_ = end + 1;
      return true;
    }
    return false;
  }
  const bool interpolates = (dialect_ == Dialect::kShell && quote == '"' && c == '$') ||
                            (dialect_ == Dialect::kJavaScript && quote == '`' && c == '$' && At(at_, "${")) ||
                            (dialect_ == Dialect::kPython && c == '{');
  if (interpolates) {
    std::size_t end = at_ + 1;
    if (end < line_.size() && (line_[end] == '{' || line_[end] == '(' || dialect_ == Dialect::kPython)) {
      const char closing = dialect_ == Dialect::kPython ? '}' : (line_[end] == '{' ? '}' : ')');
      const std::size_t close = line_.find(closing, end);
      end = close == std::string::npos ? line_.size() : close + 1;
    } else {
      while (end < line_.size() && IsIdentifierByte(line_[end])) ++end;
    }
    Blank(line_, at_, end);
    at_ = end;
    return true;
  }
  return false;
}

ProseState Scanner::String(char quote, bool triple) {
  bool continued = false;
  while (at_ < line_.size()) {
    if (line_[at_] == '\\' && dialect_ == Dialect::kShell && quote == '"') {
      Blank(line_, at_, at_ + 2);
      at_ += 2;
      continue;
    }
    if (line_[at_] == quote && (!triple || At(at_, std::string(3, quote)))) {
      const std::size_t length = triple ? 3 : 1;
      Blank(line_, at_, at_ + length);
      at_ += length;
      return kSeen;
    }
    if (line_[at_] == '\\' && at_ + 1 == line_.size()) {
      // A line continued inside the string.
      Blank(line_, at_, at_ + 1);
      continued = true;
      break;
    }
    if (StringNoise(quote)) continue;
    ++at_;
  }
  // Strings that may span lines go on; others end with their line unless continued.
  if (triple || quote == '`' || dialect_ == Dialect::kShell || continued) {
    return kString | (static_cast<ProseState>(static_cast<unsigned char>(quote)) << 8) | (triple ? kTriple : 0);
  }
  return kSeen;
}

ProseState Scanner::Run(ProseState state) {
  for (;;) {
    if (state & kBlockComment) {
      const std::size_t close = line_.find("*/", at_);
      if (close == std::string::npos) return kSeen | kBlockComment;
      Blank(line_, close, close + 2);
      at_ = close + 2;
      state = kSeen;
    } else if (state & kString) {
      state = String(static_cast<char>((state >> 8) & 0xFF), (state & kTriple) != 0);
      if (state & kString) return state;
    }
    if (at_ >= line_.size()) return kSeen;
    state = Code();
    if (state == kSeen) return kSeen;  // a line comment, or the line's end
  }
}

}  // namespace

ProseState SourceProse(Dialect dialect, std::string& line, ProseState state, const ProseOptions& options,
                       std::vector<std::size_t>& splits) {
  Scanner scanner(dialect, line, options, splits);
  return scanner.Run(state);
}

}  // namespace lexiprobe::lsp
