/*
 * Keeps a saturating 64-bit count for each stored form of a word and turns a count into a small
 * logarithmic class. Load parses a list and passes the words it can use to Add, which sums the
 * spellings that normalise alike. Pieces derives a second table from the sums as they stand, so it
 * has to be called after the counts are in, and ClassOf answers from either table in the same way.
 */
#include "suggest/word_frequency.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "dictfile/stored_bytes.h"
#include "suggest/suggestion_index.h"
#include "text/input_error.h"
#include "text/line_reader.h"
#include "text/native_text.h"
#include "text/text_encoding.h"

namespace lexiprobe::suggest {

namespace {

constexpr std::size_t kShortestPiece = 4;

}  // namespace

void WordFrequency::Add(std::string_view cp1252Word, std::uint64_t count) {
  std::uint64_t& total = counts_[dictfile::NormaliseScriptWord(cp1252Word)];
  // The room left is compared before adding, because an unsigned sum would wrap and make a very
  // common word look rare.
  total = count > UINT64_MAX - total ? UINT64_MAX : total + count;
}

void WordFrequency::Load(const std::string& path) {
  std::ifstream in(text::PathFromUtf8(path), std::ios::binary);
  if (!in) throw text::InputError(path + ": cannot open: " + std::strerror(errno));
  text::LineReader lines(in, 4096);
  std::string line;
  bool tooLong = false;
  std::vector<char32_t> codePoints;
  while (lines.Next(line, tooLong)) {
    const std::string where = path + ":" + std::to_string(lines.lineNumber());
    if (tooLong) throw text::InputError(where + ": line too long for a word count list");
    const std::size_t space = line.find_last_of(" \t");
    if (line.empty()) continue;
    // The count is whatever follows the last blank, so a line that ends in a blank is refused
    // rather than trimmed.
    if (space == std::string::npos || space == 0 || space + 1 == line.size()) {
      throw text::InputError(where + ": expected WORD COUNT");
    }
    std::uint64_t count = 0;
    for (std::size_t i = space + 1; i < line.size(); ++i) {
      if (line[i] < '0' || line[i] > '9') throw text::InputError(where + ": the count is not a number");
      const std::uint64_t digit = static_cast<std::uint64_t>(line[i] - '0');
      // For the digit 5 the limit is 1844674407370955161, which still gives exactly UINT64_MAX;
      // anything above it sticks at the maximum, and further digits leave it there.
      count = count > (UINT64_MAX - digit) / 10 ? UINT64_MAX : count * 10 + digit;
    }
    std::size_t end = space;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    std::size_t bad = 0;
    if (!text::DecodeText(std::string_view(line).substr(0, end), text::Encoding::kUtf8, codePoints, bad)) {
      throw text::InputError(where + ": invalid UTF-8");
    }
    const auto bytes = text::ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size());
    // Words without a script form, or outside 2 to 40 bytes, are passed over silently, unlike
    // malformed lines.
    if (bytes && bytes->size() >= 2 && bytes->size() <= 40) Add(*bytes, count);
  }
  if (in.bad()) throw text::InputError(path + ": read error");
}

WordFrequency WordFrequency::Pieces(bool beginnings, bool endings) const {
  WordFrequency pieces;
  auto add = [&pieces](std::string piece, std::uint64_t count) {
    std::uint64_t& total = pieces.counts_[std::move(piece)];
    total = count > UINT64_MAX - total ? UINT64_MAX : total + count;
  };
  for (const auto& [word, count] : counts_) {
    // The whole word once, and its pieces long enough to say something:
    // a short one such as "-ei" ends many words that are not made with it.
    for (std::size_t length = kShortestPiece; length < word.size(); ++length) {
      // A word of six bytes gives pieces of 4 and 5 bytes here; one of four or fewer gives none.
      if (beginnings) add(word.substr(0, length), count);
      if (endings) add(word.substr(word.size() - length), count);
    }
    add(word, count);
  }
  return pieces;
}

std::uint8_t WordFrequency::ClassOf(std::string_view stored) const {
  const auto found = counts_.find(std::string(stored));
  if (found == counts_.end() || found->second == 0) return 0;
  // A count of 1 gives 1, 2 gives 3 and 8 gives 7. The cap is applied before the cast, while the
  // value is still a double.
  const double steps = 1.0 + 2.0 * std::log2(static_cast<double>(found->second));
  return static_cast<std::uint8_t>(std::min<double>(steps, SuggestionIndex::kMaxClass));
}

}  // namespace lexiprobe::suggest
