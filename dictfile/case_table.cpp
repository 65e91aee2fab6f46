#include "dictfile/case_table.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "dictformat/layout.h"
#include "dictformat/normalise.h"
#include "text/cp1252_case.h"
#include "text/input_error.h"
#include "text/native_text.h"

namespace lexiprobe::dictfile {

namespace {

constexpr std::string_view kFirstLine = "lexiprobe case forms 1";
constexpr std::string_view kCheckSharps = "check-sharps";
constexpr std::string_view kStoresElisions = "elisions-stored";
constexpr std::string_view kElidedCapitals = "elided-capitals";
constexpr std::string_view kFullSlots = "full-slots ";  // then the slots' numbers
constexpr std::string_view kIgnore = "ignore ";         // then the characters, in Windows-1252
constexpr std::string_view kLetters = "letters";        // then a blank and the spellings, if any

std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool HasCapital(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (text::IsCp1252Capital(c)) return true;
  }
  return false;
}

// Where an elided word's apostrophe stands: after a head, before a rest.
std::size_t ElisionApostrophe(std::string_view word) {
  const std::size_t at = word.find('\'');
  return at != std::string_view::npos && at > 0 && at + 1 < word.size() ? at : std::string_view::npos;
}

// A spelling with capitals only where ElidedCapitals puts them.
bool IsElidedCapitals(std::string_view word) {
  const std::size_t apostrophe = ElisionApostrophe(word);
  if (apostrophe == std::string_view::npos) return false;
  bool capital = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!text::IsCp1252Capital(static_cast<unsigned char>(word[i]))) continue;
    if (i != 0 && i != apostrophe + 1) return false;
    capital = true;
  }
  return capital;
}

// The small spelling of an elided word and those with capitals first or
// after its apostrophe; empty for any other word.
std::string ElidedOf(std::string_view lowered) {
  const std::size_t apostrophe = ElisionApostrophe(lowered);
  if (apostrophe == std::string_view::npos) return {};
  std::string spellings;
  for (int capitals = 0; capitals < 4; ++capitals) {
    std::string spelling(lowered);
    if (capitals & 1) spelling[0] = static_cast<char>(text::Cp1252CapitalOf(static_cast<unsigned char>(spelling[0])));
    if (capitals & 2) {
      char& after = spelling[apostrophe + 1];
      after = static_cast<char>(text::Cp1252CapitalOf(static_cast<unsigned char>(after)));
    }
    if (capitals > 0 && spelling == lowered) continue;  // nothing there to capitalise
    if (!spellings.empty()) spellings += ' ';
    spellings += spelling;
  }
  return spellings;
}

// Which of a spelling's marks counts when it is given more than once.
int MarkRank(char mark) { return mark == CaseTable::kForbidden ? 2 : mark == '\0' ? 1 : 0; }

// A byte the `letters` setting can hold as a spelling: not its separator
// nor a mark.
bool ListableLetter(std::string_view cp1252) {
  return cp1252.size() == 1 && cp1252[0] != ' ' && cp1252[0] != CaseTable::kKeepsCase &&
         cp1252[0] != CaseTable::kForbidden;
}

// A record is its spelling's length (a byte), its mark, then the spelling.
std::size_t RecordSize(const std::string& records, std::size_t at) {
  return std::size_t{static_cast<unsigned char>(records[at])} + 2;
}
std::string_view RecordSpelling(const std::string& records, std::size_t at) {
  return std::string_view(records).substr(at + 2, static_cast<unsigned char>(records[at]));
}

// The order of a word's lines: by the word in small letters, then a spelling's bytes.
int CompareLowered(std::string_view a, std::string_view b) {
  static const auto small = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = text::Cp1252SmallOf(static_cast<unsigned char>(c));
    return table;
  }();
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = small[static_cast<unsigned char>(a[i])];
    const unsigned char y = small[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::string CaseTable::ElidedCapitals(std::string_view lowered) const {
  return elidedCapitals_ ? ElidedOf(lowered) : std::string();
}

std::string CaseTablePath(const std::string& mainPath) {
  if (mainPath.size() > 4 && mainPath.compare(mainPath.size() - 4, 4, ".lpd") == 0) {
    return mainPath.substr(0, mainPath.size() - 4) + ".case";
  }
  return mainPath + ".case";
}

bool CaseTable::Load(const std::string& path) {
  std::ifstream in(text::PathFromUtf8(path), std::ios::binary | std::ios::ate);
  if (!in) return false;
  // Read in one piece: a session opens the table before its first word.
  const std::streamoff size = in.tellg();
  if (size < 0) throw text::InputError(path + ": read error");
  bytes_.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(bytes_.data(), size)) throw text::InputError(path + ": read error");
  Parse(path);
  return true;
}

void CaseTable::Parse(std::string bytes, const std::string& name) {
  *this = CaseTable();
  bytes_ = std::move(bytes);
  Parse(name);
}

void CaseTable::Parse(const std::string& path) {
  // The header: the first line, then settings up to a blank line.
  const std::size_t firstEnd = bytes_.find('\n');
  if (firstEnd == std::string::npos || std::string_view(bytes_).substr(0, firstEnd) != kFirstLine) {
    throw text::InputError(path + ": not a case table of this lexiprobe (its first line is not '" +
                           std::string(kFirstLine) + "'): build the dictionary again");
  }
  std::size_t at = firstEnd + 1;
  for (;;) {
    const std::size_t end = bytes_.find('\n', at);
    if (end == std::string::npos)
      throw text::InputError(path + ": cut short in its header: build the dictionary again");
    const std::string_view setting = std::string_view(bytes_).substr(at, end - at);
    at = end + 1;
    if (setting.empty()) break;
    if (setting == kCheckSharps) checkSharps_ = true;
    if (setting == kStoresElisions) storesElisions_ = true;
    if (setting == kElidedCapitals) elidedCapitals_ = true;
    if (setting.substr(0, kFullSlots.size()) == kFullSlots) {
      std::istringstream numbers{std::string(setting.substr(kFullSlots.size()))};
      for (std::uint32_t slot; numbers >> slot;) fullSlots_.push_back(slot);
      std::sort(fullSlots_.begin(), fullSlots_.end());
    }
    if (setting.substr(0, kIgnore.size()) == kIgnore) ignored_ = std::string(setting.substr(kIgnore.size()));
    if (setting == kLetters || (setting.substr(0, kLetters.size()) == kLetters && setting[kLetters.size()] == ' ')) {
      listsLetters_ = true;
      letters_ = std::string(setting.substr(std::min(setting.size(), kLetters.size() + 1)));
    }
  }
  if (at < bytes_.size() && bytes_.back() != '\n') {
    throw text::InputError(path + ": cut short: build the dictionary again");
  }
  // Where each line starts, so that a lookup compares words alone.
  lineStarts_.clear();
  for (std::size_t line = at; line < bytes_.size(); line = bytes_.find('\n', line) + 1) {
    lineStarts_.push_back(static_cast<std::uint32_t>(line));
  }
}

bool CaseTable::InFullSlot(std::string_view word) const {
  if (fullSlots_.empty() || word.empty() || word.size() > kMaxLookupLength) return false;
  const std::uint32_t slot =
      SlotOf(NormaliseByte(static_cast<unsigned char>(word[0])), static_cast<std::uint32_t>(word.size()));
  return std::binary_search(fullSlots_.begin(), fullSlots_.end(), slot);
}

std::string_view CaseTable::Find(std::string_view lowered) const {
  const char* bytes = bytes_.data();
  // The line's word against `lowered`: it ends at the tab, and the tab (as
  // a line end would) sorts before any byte a word holds.
  auto compare = [&](std::uint32_t start) {
    const char* word = bytes + start;
    for (std::size_t i = 0;; ++i) {
      const bool ended = word[i] == '\t' || word[i] == '\n';
      if (i == lowered.size()) return ended ? 0 : 1;
      if (ended) return -1;
      if (word[i] != lowered[i])
        return static_cast<unsigned char>(word[i]) < static_cast<unsigned char>(lowered[i]) ? -1 : 1;
    }
  };
  const auto found = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), lowered,
                                      [&](std::uint32_t start, std::string_view) { return compare(start) < 0; });
  if (found == lineStarts_.end() || compare(*found) != 0) return {};
  const std::size_t tab = *found + lowered.size();
  if (bytes[tab] != '\t') return {};  // a damaged line: as if none
  const std::size_t end = bytes_.find('\n', tab);
  return std::string_view(bytes_).substr(tab + 1, end - tab - 1);
}

void CaseTableWriter::Pass(std::string_view cp1252, bool keepsCase) {
  if (!keepsCase && !HasCapital(cp1252)) recentSmall_[nextRecent_++ % kRecent] = Hash(cp1252);
}

void CaseTableWriter::KeepOnly(const std::function<bool(std::string_view lowered)>& stored) {
  for (Records& part : parts_) {
    SortRecords(part);
    std::string kept;
    for (std::size_t at = 0; at < part.bytes.size(); at += RecordSize(part.bytes, at)) {
      if (stored(text::Cp1252Lowered(RecordSpelling(part.bytes, at)))) {
        kept.append(part.bytes, at, RecordSize(part.bytes, at));
      }
    }
    recordedBytes_ -= part.bytes.size() - kept.size();
    part.bytes.swap(kept);
    part.sortedUpTo = part.bytes.size();
  }
  std::string elided;
  for (std::size_t at = 0; at < elided_.size();) {
    const std::size_t end = elided_.find('\n', at);
    const std::string_view spelling = std::string_view(elided_).substr(at, end - at);
    at = end + 1;
    if (stored(text::Cp1252Lowered(spelling))) elided.append(spelling).push_back('\n');
  }
  elided_.swap(elided);
}

CaseTableWriter::Records& CaseTableWriter::PartOf(std::string_view spelling) {
  return parts_[spelling.empty() ? 0 : text::Cp1252SmallOf(static_cast<unsigned char>(spelling[0]))];
}

void CaseTableWriter::Record(std::string_view cp1252, char mark) {
  if (cp1252.size() > kMaxRecorded) return;  // never a dictionary's word
  Records& part = PartOf(cp1252);
  part.bytes += static_cast<char>(cp1252.size());
  part.bytes += mark;
  part.bytes.append(cp1252);
  recordedBytes_ += cp1252.size() + 2;
  // Lists repeat their forms: sorted and made unique as they grow, the
  // records follow the distinct spellings.
  if (part.bytes.size() >= kSortRecordsFrom && part.bytes.size() / 2 >= part.sortedUpTo) SortRecords(part);
}

std::vector<std::size_t> CaseTableWriter::RecordStarts(const std::string& records) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < records.size(); at += RecordSize(records, at)) starts.push_back(at);
  return starts;
}

void CaseTableWriter::SortRecords(Records& part) {
  if (part.sortedUpTo == part.bytes.size()) return;
  const std::string& records = part.bytes;
  auto before = [&](std::size_t a, std::size_t b) {
    const std::string_view x = RecordSpelling(records, a), y = RecordSpelling(records, b);
    const int c = CompareLowered(x, y);
    if (c != 0) return c < 0;
    return x != y ? x < y : records[a + 1] > records[b + 1];
  };
  // The records sorted last stay in order: the new ones are sorted and
  // merged in.
  std::vector<std::size_t> starts = RecordStarts(records);
  const auto firstNew = std::lower_bound(starts.begin(), starts.end(), part.sortedUpTo);
  std::sort(firstNew, starts.end(), before);
  std::inplace_merge(starts.begin(), firstNew, starts.end(), before);
  std::string sorted;
  sorted.reserve(records.size());
  std::string_view last;
  for (const std::size_t at : starts) {
    const std::string_view record = std::string_view(records).substr(at, RecordSize(records, at));
    if (record == last) continue;
    last = record;
    sorted.append(record);
  }
  recordedBytes_ -= records.size() - sorted.size();
  part.bytes.swap(sorted);
  part.sortedUpTo = part.bytes.size();
}

bool CaseTableWriter::LeftOutAsElided(std::string_view cp1252, bool keepsCase) const {
  if (keepsCase || !HasCapital(cp1252) || !IsElidedCapitals(cp1252)) return false;
  // An entry gives its small form just before (l'acqua, then l'Acqua):
  // then the spelling is one the rule gives back, and is not kept.
  const std::uint64_t small = Hash(text::Cp1252Lowered(cp1252));
  return std::find(std::begin(recentSmall_), std::end(recentSmall_), small) != std::end(recentSmall_);
}

void CaseTableWriter::Add(std::string_view cp1252, bool keepsCase) {
  const bool leftOut = LeftOutAsElided(cp1252, keepsCase);
  Pass(cp1252, keepsCase);
  AddLater(cp1252, keepsCase, leftOut);
}

void CaseTableWriter::AddLater(std::string_view cp1252, bool keepsCase, bool leftOutAsElided) {
  if (!keepsCase && !HasCapital(cp1252)) {
    smallOnly_.push_back(Hash(cp1252));
    // Lists repeat their forms (it_IT three times over): sorted and made
    // unique as the list grows, memory follows the distinct words.
    if (smallOnly_.size() >= compactAt_) {
      std::sort(smallOnly_.begin(), smallOnly_.end());
      smallOnly_.erase(std::unique(smallOnly_.begin(), smallOnly_.end()), smallOnly_.end());
      compactAt_ = std::max<std::size_t>(2 * smallOnly_.size(), compactAt_);
    }
    return;
  }
  if (!keepsCase && IsElidedCapitals(cp1252)) {
    if (leftOutAsElided) {
      elidedLeftOut_ = true;
      return;
    }
    elided_.append(cp1252).push_back('\n');
    return;
  }
  Record(cp1252, keepsCase ? CaseTable::kKeepsCase : '\0');
}

void CaseTableWriter::Forbid(std::string_view cp1252) { Record(cp1252, CaseTable::kForbidden); }

void CaseTableWriter::AddLetter(std::string_view cp1252, bool keepsCase) {
  listsLetters_ = true;
  if (!ListableLetter(cp1252)) return;
  letters_.push_back({std::string(cp1252), keepsCase ? CaseTable::kKeepsCase : '\0'});
}

void CaseTableWriter::ForbidLetter(std::string_view cp1252) {
  listsLetters_ = true;
  if (!ListableLetter(cp1252)) return;
  letters_.push_back({std::string(cp1252), CaseTable::kForbidden});
}

bool CaseTableWriter::Write(std::FILE* out) {
  // In pieces: a table of millions of lines is not held twice.
  std::string piece;
  bool written = true;
  Emit([&](std::string_view text, bool last) {
    piece.append(text);
    if (piece.size() < (std::size_t{1} << 20) && !last) return;
    written = written && std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
    piece.clear();
  });
  return written && std::fflush(out) == 0;
}

std::string CaseTableWriter::Text() {
  std::string text;
  Emit([&](std::string_view piece, bool) { text.append(piece); });
  return text;
}

template <typename EachWord>
void CaseTableWriter::ForEachWord(const EachWord& each) {
  std::vector<Spelling> spellings;
  std::string word;
  // The parts follow one another in the words' order.
  for (Records& part : parts_) {
    SortRecords(part);
    const std::string& records = part.bytes;
    for (std::size_t at = 0; at < records.size();) {
      word = text::Cp1252Lowered(RecordSpelling(records, at));
      spellings.clear();
      for (; at < records.size() && CompareLowered(RecordSpelling(records, at), word) == 0;
           at += RecordSize(records, at)) {
        spellings.push_back({std::string(RecordSpelling(records, at)), records[at + 1]});
      }
      each(word, spellings);
    }
  }
}

std::vector<std::string> CaseTableWriter::AlsoSpelledSmall() {
  std::sort(smallOnly_.begin(), smallOnly_.end());
  smallOnly_.erase(std::unique(smallOnly_.begin(), smallOnly_.end()), smallOnly_.end());
  std::vector<std::string> words;
  ForEachWord([&](const std::string& word, const std::vector<Spelling>& spellings) {
    // In small letters as they come, or as a KEEPCASE spelling.
    bool small = std::binary_search(smallOnly_.begin(), smallOnly_.end(), Hash(word));
    for (const Spelling& spelling : spellings) {
      small = small || (spelling.bytes == word && spelling.mark != CaseTable::kForbidden);
    }
    if (small) words.push_back(word);
  });
  return words;
}

void CaseTableWriter::Emit(const std::function<void(std::string_view text, bool last)>& put) {
  std::sort(smallOnly_.begin(), smallOnly_.end());
  smallOnly_.erase(std::unique(smallOnly_.begin(), smallOnly_.end()), smallOnly_.end());
  // An elided spelling needs its line only beside another spelling, or
  // when the word is not spelled in small letters too.
  bool omitted = elidedLeftOut_;
  // The parts' records as they are before these join them.
  std::vector<std::vector<std::size_t>> starts(parts_.size());
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    SortRecords(parts_[i]);
    starts[i] = RecordStarts(parts_[i].bytes);
  }
  std::vector<std::string> joining(parts_.size());  // in the records' form
  for (std::size_t at = 0; at < elided_.size();) {
    const std::size_t end = elided_.find('\n', at);
    const std::string_view spelling = std::string_view(elided_).substr(at, end - at);
    at = end + 1;
    if (spelling.empty() || spelling.size() > kMaxRecorded) continue;
    const std::string word = text::Cp1252Lowered(spelling);
    const std::size_t index = static_cast<unsigned char>(word[0]);
    const std::string& records = parts_[index].bytes;
    const auto line = std::lower_bound(
        starts[index].begin(), starts[index].end(), word,
        [&](std::size_t start, const std::string& w) { return CompareLowered(RecordSpelling(records, start), w) < 0; });
    const bool hasLine = line != starts[index].end() && CompareLowered(RecordSpelling(records, *line), word) == 0;
    if (!hasLine && std::binary_search(smallOnly_.begin(), smallOnly_.end(), Hash(word))) {
      omitted = true;
      continue;
    }
    joining[index] += static_cast<char>(spelling.size());
    joining[index] += '\0';
    joining[index].append(spelling);
  }
  std::string().swap(elided_);
  std::vector<std::vector<std::size_t>>().swap(starts);
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    parts_[i].bytes += joining[i];
    recordedBytes_ += joining[i].size();
  }
  std::vector<std::string>().swap(joining);

  std::string text(kFirstLine);
  text += '\n';
  if (omitted) text.append(kElidedCapitals).push_back('\n');
  if (checkSharps_) text.append(kCheckSharps).push_back('\n');
  if (!ignored_.empty()) text.append(kIgnore).append(ignored_).push_back('\n');
  if (storesElisions_) text.append(kStoresElisions).push_back('\n');
  if (listsLetters_) {
    // One spelling each: forbidden wins, then plain over KEEPCASE.
    std::sort(letters_.begin(), letters_.end(), [](const Spelling& a, const Spelling& b) {
      return a.bytes != b.bytes ? a.bytes < b.bytes : MarkRank(a.mark) > MarkRank(b.mark);
    });
    text.append(kLetters);
    for (std::size_t i = 0; i < letters_.size(); ++i) {
      if (i > 0 && letters_[i].bytes == letters_[i - 1].bytes) continue;
      text += ' ';
      if (letters_[i].mark != '\0') text += letters_[i].mark;
      text += letters_[i].bytes;
    }
    text += '\n';
  }
  if (!fullSlots_.empty()) {
    text.append(kFullSlots);
    for (std::uint32_t slot : fullSlots_) text.append(std::to_string(slot)).push_back(' ');
    text.back() = '\n';
  }
  text += '\n';
  put(text, false);
  lines_ = 0;
  std::string line;
  ForEachWord([&](const std::string& word, std::vector<Spelling>& spellings) {
    const bool small = std::binary_search(smallOnly_.begin(), smallOnly_.end(), Hash(word));
    // A spelling that is also plain (no mark) is plain; forbidden wins over both.
    std::sort(spellings.begin(), spellings.end(), [](const Spelling& a, const Spelling& b) {
      return a.bytes != b.bytes ? a.bytes < b.bytes : a.mark > b.mark;
    });
    // A word with a line lists what the rule would give without one, as
    // some of those spellings may have been left out as they came.
    if (small && elidedLeftOut_) {
      const std::string elided = ElidedOf(word);
      for (std::size_t at = 0; at < elided.size();) {
        std::size_t end = elided.find(' ', at);
        if (end == std::string::npos) end = elided.size();
        spellings.push_back({elided.substr(at, end - at), '\0'});
        at = end + 1;
      }
    }
    line.assign(word).push_back('\t');
    bool any = small, first = true;
    if (small) {
      line += word;
      first = false;
    }
    for (std::size_t i = 0; i < spellings.size(); ++i) {
      if (i > 0 && spellings[i].bytes == spellings[i - 1].bytes) continue;
      const Spelling& s = spellings[i];
      // The mark of a spelling given more than once: forbidden, else plain.
      char mark = s.mark;
      for (std::size_t j = i + 1; j < spellings.size() && spellings[j].bytes == s.bytes; ++j) {
        if (spellings[j].mark == CaseTable::kForbidden || mark == CaseTable::kForbidden) {
          mark = CaseTable::kForbidden;
        } else if (spellings[j].mark == '\0') {
          mark = '\0';
        }
      }
      if (mark != CaseTable::kForbidden && small && s.bytes == word) continue;
      if (mark != CaseTable::kForbidden) any = true;
      if (!first) line += ' ';
      first = false;
      if (mark != '\0') line += mark;
      line += s.bytes;
    }
    // A word only forbidden is not stored: nothing to tell about it.
    if (!any) return;
    line += '\n';
    put(line, false);
    ++lines_;
  });
  put({}, true);
}

}  // namespace lexiprobe::dictfile
