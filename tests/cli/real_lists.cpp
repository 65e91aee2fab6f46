/*
 * Loads word lists as pairs of UTF-8 and Windows-1252 text and maps the case of such words.
 * Reading goes through code points, which are turned into one byte each. The case functions for
 * both encodings use the same Lower and Upper on code points, so a word gets the same letters in
 * either form.
 */
#include "tests/cli/real_lists.h"

#include <fstream>
#include <stdexcept>

#include "text/code_tables.h"
#include "text/utf8.h"

namespace lexiprobe::cli_test {

std::vector<RealList> RealLists() {
  return {{"wamerican", "/usr/share/dict/american-english"},
          {"wngerman", "/usr/share/dict/ngerman"},
          {"wfrench", "/usr/share/dict/french"}};
}

std::vector<ListEntry> ReadRealList(const std::string& path) {
  // A path that cannot be opened gives an empty result, not an error, so callers test for the file
  // first.
  std::ifstream in(path, std::ios::binary);
  std::vector<ListEntry> words;
  std::string line;
  std::vector<char32_t> codePoints;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    std::size_t bad = 0;
    if (!text::DecodeUtf8(line, codePoints, bad)) throw std::runtime_error(path + ": not UTF-8: " + line);
    ListEntry entry{line, ""};
    for (char32_t c : codePoints) {
      const int byte = text::UnicodeToCp1252(c);
      // Throws instead of skipping the word, so a test cannot pass on part of a list.
      if (byte < 0) throw std::runtime_error(path + ": not Windows-1252: " + line);
      entry.cp1252.push_back(static_cast<char>(byte));
    }
    words.push_back(entry);
  }
  return words;
}

namespace {

bool KeptApart(char32_t c) {
  switch (c) {
    case 0x160: case 0x161: case 0x17D: case 0x17E:  // Š š Ž ž
    case 0xD0: case 0xF0: case 0xDD: case 0xFD: case 0xDE: case 0xFE:  // Ð ð Ý ý Þ þ
      return true;
  }
  return false;
}

char32_t Lower(char32_t c) {
  // Has to come before the ranges, because Ð, Ý and Þ lie between 0xC0 and 0xDE.
  if (KeptApart(c)) return c;
  if (c >= 'A' && c <= 'Z') return c + 32;
  // Capitals stand 32 below their small letters: É 0xC9 becomes é 0xE9. 0xD7 is the multiplication
  // sign and has no case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x152) return 0x153;  // Œ
  if (c == 0x178) return 0xFF;   // Ÿ
  return c;
}

char32_t Upper(char32_t c) {
  if (KeptApart(c)) return c;
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign. ÿ is left out of the range because its capital is at 0x178, not 32
  // below.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0x153) return 0x152;
  if (c == 0xFF) return 0x178;
  return c;
}

enum class Form { kLower, kUpper, kCapitalised };

std::string MapCp1252(const std::string& cp1252, Form form) {
  std::string out;
  bool first = true;
  for (char byte : cp1252) {
    char32_t c = text::kCp1252ToUnicode[static_cast<unsigned char>(byte)];
    // The first letter matters only for kCapitalised, and the letters after it become small: "USA"
    // gives "Usa".
    c = form == Form::kUpper || (first && form == Form::kCapitalised) ? Upper(c) : Lower(c);
    first = false;
    out.push_back(static_cast<char>(text::UnicodeToCp1252(c)));
  }
  return out;
}

}  // namespace

std::string LowerUtf8(const std::string& utf8) {
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  text::DecodeUtf8(utf8, codePoints, bad);
  std::string out;
  for (char32_t c : codePoints) text::AppendUtf8(Lower(c), out);
  return out;
}

std::string LowerCp1252(const std::string& cp1252) { return MapCp1252(cp1252, Form::kLower); }
std::string UpperCp1252(const std::string& cp1252) { return MapCp1252(cp1252, Form::kUpper); }
std::string CapitalisedCp1252(const std::string& cp1252) { return MapCp1252(cp1252, Form::kCapitalised); }

}  // namespace lexiprobe::cli_test
