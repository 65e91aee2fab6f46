/*
 * Names the files of a dictionary's compound set, and writes and reads the text manifest that says
 * how its parts join. WriteCompoundManifest puts one setting on a line; ReadCompoundManifest hands
 * the lines in file order to a ManifestReader, which fills a CompoundManifest and throws
 * InputError at the first line it cannot take. Strings are Windows-1252 in memory and UTF-8 in the
 * text. Line order matters: part numbers are checked against the rule-parts value read so far, so
 * that line must precede the joints and rules that name parts.
 */
#include "dictfile/compound_manifest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "text/input_error.h"
#include "text/native_text.h"
#include "text/text_encoding.h"
#include "text/utf8.h"

namespace lexiprobe::dictfile {

namespace {

// Written by WriteCompoundManifest and compared whole by the reader, so changing it makes
// manifests already on disk unreadable.
constexpr char kFirstLine[] = "lexiprobe compound parts 1";

// "de.lpd" and "de" both give "de", so either spelling of the main path leads to the same
// companions. The name ".lpd" alone is kept whole, as stripping it would leave nothing.
std::string Base(const std::string& mainPath) {
  if (mainPath.size() > 4 && mainPath.compare(mainPath.size() - 4, 4, ".lpd") == 0) {
    return mainPath.substr(0, mainPath.size() - 4);
  }
  return mainPath;
}

// Windows-1252 bytes as UTF-8 and back: the manifest is text.
std::string Shown(const std::string& cp1252) { return text::Cp1252ToUtf8(cp1252); }

}  // namespace

// A value without a case of its own counts as a rule part, numbered from kRuleParts: kRuleParts +
// 2 gives X.rule-2.lpd.
std::string CompoundPartPath(const std::string& mainPath, int part) {
  const std::string base = Base(mainPath);
  switch (part) {
    case kBeginParts: return base + ".begin.lpd";
    case kBeginCapitalParts: return base + ".begin-capital.lpd";
    case kMiddleParts: return base + ".middle.lpd";
    case kMiddleCapitalParts: return base + ".middle-capital.lpd";
    case kEndParts: return base + ".end.lpd";
    case kEndCapitalParts: return base + ".end-capital.lpd";
    case kEndOfCapitalisedParts: return base + ".end-of-capitalised.lpd";
    case kForbiddenWords: return base + ".forbidden.lpd";
    default: return base + ".rule-" + std::to_string(part - kRuleParts) + ".lpd";
  }
}

std::string CompoundManifestPath(const std::string& mainPath) { return Base(mainPath) + ".compound"; }

// The manifest and the fixed parts are listed whether or not they exist; rule parts are listed
// only when found in the folder, since their number varies from build to build. A folder that
// cannot be read ends the scan without an exception, leaving the names gathered so far.
std::vector<std::string> CompoundFilesBeside(const std::string& mainPath) {
  std::vector<std::string> files = {CompoundManifestPath(mainPath)};
  for (int part = kBeginParts; part < kRuleParts; ++part) files.push_back(CompoundPartPath(mainPath, part));
  // X.rule-N.lpd, whatever N.
  const std::filesystem::path base = text::PathFromUtf8(Base(mainPath));
  const std::string prefix = text::Utf8FromPath(base.filename()) + ".rule-";
  const std::filesystem::path folder = base.has_parent_path() ? base.parent_path() : std::filesystem::path(".");
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = text::Utf8FromPath(it->path().filename());
    // The length test demands at least one character between prefix and suffix, so the subtraction
    // below cannot wrap: "de.rule-.lpd" is passed over, "de.rule-12.lpd" yields "12".
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".lpd") != 0) {
      continue;
    }
    const std::string number = name.substr(prefix.size(), name.size() - 4 - prefix.size());
    if (number.find_first_not_of("0123456789") == std::string::npos) {
      // Built from mainPath rather than from the iterator's path, so that it has the spelling
      // CompoundPartPath gives and the two compare equal as strings.
      files.push_back(Base(mainPath) + ".rule-" + number + ".lpd");
    }
  }
  return files;
}

// The text is assembled in memory and written at once; false means a short write. The stream is
// neither flushed nor closed here, so a later failure there is the caller's to notice.
bool WriteCompoundManifest(std::FILE* out, const CompoundManifest& m) {
  std::ostringstream text;
  text << kFirstLine << "\n"
       << "# How the parts in the dictionaries beside this file join into compounds.\n"
       << "min-length " << m.minLength << "\n"
       << "max-words " << m.maxWords << "\n";
  if (m.checkDuplicates) text << "check-duplicates\n";
  if (m.checkCase) text << "check-case\n";
  if (m.checkTriple) text << "check-triple\n";
  for (const auto& joint : m.forbiddenJoints)
    text << "forbidden-joint " << Shown(joint.first) << " " << Shown(joint.second) << "\n";
  for (const auto& rep : m.replacements) text << "replacement " << Shown(rep.first) << " " << Shown(rep.second) << "\n";
  // Has to stay ahead of the joints and rules below, whose part numbers the reader checks against
  // this count.
  text << "rule-parts " << m.ruleParts << "\n";
  for (const auto& j : m.flaggedJoints) {
    // The '=' keeps an empty string visible as a field: fields are split at blanks, and without it
    // the part number would be read as the string.
    text << "flagged-joint =" << Shown(j.end) << " " << j.endPart << " =" << Shown(j.begin) << " " << j.beginPart
         << "\n";
  }
  for (const auto& s : m.simplifiedJoints) {
    text << "simplified-joint =" << Shown(s.joint.end) << " " << s.joint.endPart << " =" << Shown(s.joint.begin) << " "
         << s.joint.beginPart << " =" << Shown(s.replacement) << "\n";
  }
  for (const auto& [file, bytes] : m.oneByteParts) text << "one-byte-parts " << file << " " << Shown(bytes) << "\n";
  for (const auto& rule : m.rules) {
    text << "rule";
    for (const auto& [part, repeat] : rule) {
      text << " " << part;
      // A repeat of 0 means no mark; otherwise '*' or '?' is joined to the number, as in "rule 0
      // 3* 1?".
      if (repeat) text << repeat;
    }
    text << "\n";
  }
  const std::string bytes = text.str();
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

namespace {

// The lines of one manifest, read into `m` one at a time; an error names
// the file and the line.
class ManifestReader {
 public:
  ManifestReader(const std::string& name, CompoundManifest& m) : name_(name), m_(m) {}

  void Line(std::size_t number, const std::string& line);

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw text::InputError(name_ + ":" + std::to_string(number_) + ": " + what);
  }
  int Count(std::istringstream& fields, int most) const;
  std::string Cp1252(const std::string& utf8) const;
  CompoundManifest::FlaggedJoint FlaggedJoint(std::istringstream& fields, const std::string& key);
  void OneByteParts(std::istringstream& fields);
  void Rule(std::istringstream& fields);

  // Held by reference, as m_ is: both must outlive the reader.
  const std::string& name_;
  CompoundManifest& m_;
  std::size_t number_ = 0;
};

// Takes the next field as a number from 0 to `most`, both included. A missing field, a word or a
// number too large for long fails the extraction and is refused like one out of range.
int ManifestReader::Count(std::istringstream& fields, int most) const {
  long value = -1;
  if (!(fields >> value) || value < 0 || value > most) Fail("not a count from 0 to " + std::to_string(most));
  return static_cast<int>(value);
}

std::string ManifestReader::Cp1252(const std::string& utf8) const {
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  if (!text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad)) Fail("not UTF-8");
  auto bytes = text::ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size());
  if (!bytes) Fail("'" + utf8 + "' is not in Windows-1252");
  return *bytes;
}

// Reads four fields and leaves the stream just after them, so that simplified-joint can go on to
// its replacement. With rule-parts 3, "=s 2 = -1" gives end "s" in part 2 and an empty begin with
// part -1; a part of 3 is refused.
CompoundManifest::FlaggedJoint ManifestReader::FlaggedJoint(std::istringstream& fields, const std::string& key) {
  CompoundManifest::FlaggedJoint joint;
  std::string end, begin;
  long endPart = -2, beginPart = -2;
  if (!(fields >> end >> endPart >> begin >> beginPart) || end[0] != '=' || begin[0] != '=' || endPart < -1 ||
      beginPart < -1 || endPart >= m_.ruleParts || beginPart >= m_.ruleParts) {
    Fail(key + " needs =END, a rule part or -1, =BEGIN and a rule part or -1");
  }
  joint.end = Cp1252(end.substr(1));
  joint.begin = Cp1252(begin.substr(1));
  joint.endPart = static_cast<int>(endPart);
  joint.beginPart = static_cast<int>(beginPart);
  return joint;
}

void ManifestReader::OneByteParts(std::istringstream& fields) {
  const int file = Count(fields, kRuleParts + kMaxRuleParts);
  std::string bytes;
  if (file == kMainWords || !(fields >> bytes)) Fail("one-byte-parts needs a part file and its characters");
  // Appends, so several lines for one part file add up.
  m_.oneByteParts[file] += Cp1252(bytes);
}

void ManifestReader::Rule(std::istringstream& fields) {
  std::vector<std::pair<int, char>> rule;
  std::string part;
  while (fields >> part) {
    char repeat = 0;
    // The mark is taken off before the number is parsed: "3*" becomes part 3 with repeat '*'.
    if (!part.empty() && (part.back() == '*' || part.back() == '?')) {
      repeat = part.back();
      part.pop_back();
    }
    char* end = nullptr;
    const long index = std::strtol(part.c_str(), &end, 10);
    // The empty test is needed for a lone "*": strtol on an empty string returns 0 with `end` at
    // the terminator, which would pass as part 0.
    if (part.empty() || *end != '\0' || index < 0 || index >= m_.ruleParts) Fail("rule names a part that is not one");
    rule.emplace_back(static_cast<int>(index), repeat);
  }
  if (rule.empty()) Fail("empty rule");
  m_.rules.push_back(std::move(rule));
}

void ManifestReader::Line(std::size_t number, const std::string& line) {
  // Set before anything is parsed, since Fail puts it in its message.
  number_ = number;
  if (number == 1) {
    if (line != kFirstLine) Fail("not a lexiprobe compound manifest");
    return;
  }
  if (line.empty() || line[0] == '#') return;
  std::istringstream fields(line);
  std::string key;
  fields >> key;
  if (key == "min-length") {
    // A length of 0 is accepted and raised to 1.
    m_.minLength = std::max(1, Count(fields, kMaxManifestCount));
  } else if (key == "max-words") {
    m_.maxWords = Count(fields, kMaxManifestCount);
  } else if (key == "check-duplicates") {
    m_.checkDuplicates = true;
  } else if (key == "check-case") {
    m_.checkCase = true;
  } else if (key == "check-triple") {
    m_.checkTriple = true;
  } else if (key == "forbidden-joint" || key == "replacement") {
    std::string first, second;
    if (!(fields >> first >> second)) Fail(key + " needs two strings");
    (key == "replacement" ? m_.replacements : m_.forbiddenJoints).emplace_back(Cp1252(first), Cp1252(second));
  } else if (key == "rule-parts") {
    m_.ruleParts = Count(fields, kMaxRuleParts);
  } else if (key == "flagged-joint") {
    m_.flaggedJoints.push_back(FlaggedJoint(fields, key));
  } else if (key == "simplified-joint") {
    // The joint's fields are consumed here first, which leaves the replacement as the next field.
    CompoundManifest::SimplifiedJoint simplified{FlaggedJoint(fields, key), {}};
    std::string replacement;
    // Unlike a joint's ends, the replacement may not be empty: "=" alone is refused.
    if (!(fields >> replacement) || replacement.size() < 2 || replacement[0] != '=') {
      Fail("simplified-joint needs =REPLACEMENT after its joint");
    }
    simplified.replacement = Cp1252(replacement.substr(1));
    m_.simplifiedJoints.push_back(std::move(simplified));
  } else if (key == "one-byte-parts") {
    OneByteParts(fields);
  } else if (key == "rule") {
    Rule(fields);
  } else {
    // An unknown key refuses the whole manifest instead of being skipped.
    Fail("unknown setting '" + key + "'");
  }
}

}  // namespace

CompoundManifest ReadCompoundManifest(std::istream& in, const std::string& name) {
  CompoundManifest m;
  ManifestReader reader(name, m);
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A file with CRLF line ends would otherwise fail at once, as the first line is compared
    // exactly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    reader.Line(number, line);
  }
  // Without any line, Line never runs and its first-line check cannot refuse the input, so that is
  // done here.
  if (number == 0) throw text::InputError(name + ": empty, not a lexiprobe compound manifest");
  return m;
}

}  // namespace lexiprobe::dictfile
