/*
 * Measures how often lexiprobe and hunspell give the same verdict on the words of real texts. The
 * texts are reduced to distinct tokens with counts, the tokens go through a file to the lexiprobe
 * program and one by one to hunspell in-process, and the verdicts are compared. Each token weighs
 * as much as it occurs, and each disagreement is put under a kind before the markdown is written.
 * The token lists and a trimmed .aff are written to the work folder under fixed names, so two runs
 * at once need separate folders.
 */
#include "bench/agreement/text_agreement.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "dictformat/layout.h"
#include "text/text_encoding.h"
#include "text/text_tokenizer.h"
#include "text/utf8.h"

namespace lexiprobe::agreement {

namespace {

// Wraps the string in single quotes, inside which the shell expands nothing. A single quote in the
// text closes the quoting, is added escaped and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out.push_back(c);
    }
  }
  return out + "'";
}

// A text given as NAME=FILE, or FILE.
std::pair<std::string, std::string> NameAndPath(const std::string& text) {
  // Only the first = separates, so a=b=c is the text b=c under the name a. A path that itself
  // contains = therefore has to be given with a name.
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return {text, text};
  return {text.substr(0, eq), text.substr(eq + 1)};
}

// Distinct tokens of the texts with their counts (all texts, and per text),
// in lexiprobe's tokenizing.
using TokenCounts = std::unordered_map<std::string, std::uint64_t>;
TokenCounts CountTokens(const AgreementOptions& o, std::vector<TokenCounts>& perText, std::uint64_t& total,
                        TokenCounts& letters, std::uint64_t& oneLetter, std::uint64_t& badLines) {
  TokenCounts counts;
  total = oneLetter = badLines = 0;
  // Each longer word goes into three tallies: all texts, the current text and the running total.
  // One-letter words leave early and touch none of them.
  struct Sink : text::WordSink {
    TokenCounts* all = nullptr;
    TokenCounts* text = nullptr;
    std::uint64_t* total = nullptr;
    std::uint64_t* oneLetter = nullptr;
    TokenCounts* letters = nullptr;
    void Word(const text::TextWord& word) override {
      std::size_t characters = 0;
      // Counts characters by skipping UTF-8 continuation bytes, which have the form 10xxxxxx: the
      // bytes C3 A9 make one character, so that word counts as one letter.
      for (char c : word.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      if (characters == 1) {
        ++*oneLetter;
        ++(*letters)[std::string(word.text)];
        return;
      }
      const std::string token(word.text);
      ++(*all)[token];
      ++(*text)[token];
      ++*total;
    }
  } sink;
  sink.all = &counts;
  sink.total = &total;
  sink.oneLetter = &oneLetter;
  sink.letters = &letters;
  std::vector<char32_t> codePoints;
  for (const std::string& text : o.texts) {
    const std::string path = NameAndPath(text).second;
    perText.emplace_back();
    // Set anew for each text, because growing perText may move its elements and leave the earlier
    // pointer dangling.
    sink.text = &perText.back();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::string line;
    while (std::getline(in, line)) {
      std::size_t bad = 0;
      // A line that does not decode is left out whole, so none of its words reach the counts.
      if (!text::DecodeText(line, text::Encoding::kUtf8, codePoints, bad)) {
        ++badLines;
        continue;
      }
      text::FindWords(line, text::Encoding::kUtf8, sink);
      // The limit is tested after a whole line and can be overshot: with a limit of 1000, a line
      // of 10 tokens read at 998 ends at 1008. Zero means no limit.
      if (o.maxTokens != 0 && total >= o.maxTokens) return counts;
    }
  }
  return counts;
}

// Runs lexiprobe on a token file and returns the words it lists, one a line, as the rejected ones;
// a token absent from the set counts as accepted.
std::set<std::string> Flagged(const AgreementOptions& o, const std::vector<std::string>& dictArgs,
                              const std::string& tokenFile, bool compounds) {
  std::string command = ShellQuote(o.lexiprobe) + " -l" + (compounds ? "" : " --no-compounds");
  for (const std::string& d : dictArgs) command += " -d " + ShellQuote(d);
  command += " " + ShellQuote(tokenFile);
  // The command goes through the shell, which is why the paths are quoted above. Only standard
  // output is captured.
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::set<std::string> flagged;
  std::string line;
  // An int, so that EOF stays distinct from the byte 0xFF.
  int c;
  while ((c = std::fgetc(pipe)) != EOF) {
    if (c == '\n') {
      flagged.insert(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  // pclose waits for the program and returns its wait status, not the bare exit code: exit code 1
  // shows as 256. Anything but 0 throws, since an incomplete list would make rejected words look
  // accepted.
  const int status = pclose(pipe);
  if (status != 0) throw std::runtime_error(command + " failed (status " + std::to_string(status) + ")");
  return flagged;
}

// Puts one code point in each wchar_t, which relies on the 32-bit wchar_t of Linux.
std::wstring Wide(const std::string& utf8) {
  std::vector<char32_t> cps;
  std::size_t bad = 0;
  text::DecodeText(utf8, text::Encoding::kUtf8, cps, bad);
  return std::wstring(cps.begin(), cps.end());
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) text::AppendUtf8(static_cast<char32_t>(c), out);
  return out;
}

// The token in other cases: small, capitalised, capitals.
std::vector<std::string> OtherCases(const std::string& token) {
  // The mapping goes character by character and follows the locale that RunAgreement sets. The
  // token itself is left out of the result: dB gives db, Db and DB, while Paris gives only paris
  // and PARIS.
  std::wstring lower = Wide(token), upper = lower;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  std::wstring capital = lower;
  if (!capital.empty()) capital[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(capital[0])));
  std::vector<std::string> out;
  for (const std::wstring& w : {lower, capital, upper}) {
    std::string s = Narrow(w);
    if (s != token) out.push_back(s);
  }
  return out;
}

std::string WithStraightApostrophes(const std::string& token) {
  std::string out;
  for (std::size_t i = 0; i < token.size(); ++i) {
    // Looks for the three UTF-8 bytes of U+2019. compare() shortens its range at the end of the
    // string, so the last bytes are not read past; i moves 2 here and 1 in the loop.
    if (token.compare(i, 3, "\xE2\x80\x99") == 0) {
      out.push_back('\'');
      i += 2;
    } else {
      out.push_back(token[i]);
    }
  }
  return out;
}

// A copy of the .aff with compounding taken out, to tell a compound apart.
std::string AffixesWithoutCompounds(const std::string& aff, const std::string& work) {
  std::ifstream in(aff, std::ios::binary);
  const std::string out = work + "/no-compounds.aff";
  std::ofstream copy(out, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The key is the text up to the first blank, or the whole line if there is none. A
    // COMPOUNDRULE table goes completely, as its count line and its rules all start with that key.
    std::string key = line.substr(0, line.find_first_of(" \t"));
    // A byte order mark would hide a directive on the first line. It is removed from the key only;
    // the line is copied with it.
    if (key.size() > 3 && key.compare(0, 3, "\xEF\xBB\xBF") == 0) key.erase(0, 3);
    if (key == "COMPOUNDFLAG" || key == "COMPOUNDBEGIN" || key == "COMPOUNDMIDDLE" || key == "COMPOUNDEND" ||
        key == "COMPOUNDFIRST" || key == "COMPOUNDLAST" || key == "COMPOUNDRULE") {
      continue;
    }
    copy << line << '\n';
  }
  return out;
}

// The count comes first in each example pair, so that a plain sort of the pairs orders them by
// frequency.
struct Kind {
  std::uint64_t tokens = 0;
  std::vector<std::pair<std::uint64_t, std::string>> examples;
};

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  char buffer[32];
  // An empty whole gives 0.00% instead of a division by zero; 1 of 3 gives 33.33%.
  std::snprintf(buffer, sizeof buffer, "%.2f%%",
                whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return buffer;
}

// Why lexiprobe and hunspell disagree on a token: the kind it is counted
// under. `plain`: hunspell without compounds; `flaggedPlain`: what lexiprobe
// flags without its compound parts; `split`: whether compounds change that.
std::string KindOfDisagreement(const std::string& token, bool lpAccepts, Hunspell& hunspell, Hunspell& plain,
                               const std::set<std::string>& flaggedPlain, bool split) {
  // Called only when the verdicts differ, so a token lexiprobe flags is one hunspell accepts. The
  // tests run from the most definite cause to the least, and the first that fits names the kind.
  if (!lpAccepts) {
    std::vector<char32_t> cps;
    std::size_t bad = 0;
    text::DecodeText(token, text::Encoding::kUtf8, cps, bad);
    const std::optional<std::string> bytes = text::ToScriptBytes(cps.data(), cps.data() + cps.size());
    if (!bytes) return "not in Windows-1252";
    // The limit applies to the converted bytes, not to the UTF-8 ones: an é counts once here
    // though it takes two bytes in the token.
    if (bytes->size() > kMaxLookupLength) return "longer than 40 bytes";
    // Hunspell takes the token but not without its compound directives, so it must have built it
    // as a compound.
    if (!plain.spell(token)) return split ? "compound only hunspell makes" : "compound hunspell makes";
    return "form not stored";
  }
  bool otherCase = false;
  for (const std::string& variant : OtherCases(token)) otherCase = otherCase || hunspell.spell(variant);
  // Tested before the case result is used: a token flagged without compounds and accepted with
  // them owes its acceptance to compounding, whatever hunspell says of its other cases.
  if (split && flaggedPlain.count(token)) return "compound only lexiprobe makes";
  if (otherCase) return "case: hunspell takes it only in another case";
  if (token.find("\xE2\x80\x99") != std::string::npos && hunspell.spell(WithStraightApostrophes(token))) {
    return "typographic apostrophe: hunspell takes it only with '";
  }
  if (token.find('\'') != std::string::npos || token.find("\xE2\x80\x99") != std::string::npos) {
    // The checker's elision rule: a head of the language and a rest found.
    return "an apostrophe: the checker's elision rule (c'e as c' + e), or a mixed-case word";
  }
  // Every stored form is one hunspell accepts, so what is left is a form of
  // mixed case that lexiprobe folds (dB, and so db).
  return "case: a mixed-case word in another case (dB as db)";
}

// One table of disagreements by kind, most tokens first, with the most
// frequent examples of each.
void WriteKinds(std::ostringstream& md, const char* title, std::map<std::string, Kind>& kinds, std::uint64_t total,
                std::size_t examples) {
  if (kinds.empty()) return;
  md << "| " << title << " | tokens | share of all | most frequent |\n|---|---:|---:|---|\n";
  std::vector<std::pair<std::uint64_t, std::string>> order;
  for (const auto& [name, k] : kinds) order.emplace_back(k.tokens, name);
  // Sorting through reverse iterators puts the largest count first; equal counts come in reverse
  // order of name.
  std::sort(order.rbegin(), order.rend());
  for (const auto& [n, name] : order) {
    Kind& k = kinds[name];
    // Sorts the examples inside the map itself, which is why kinds is not const.
    std::sort(k.examples.rbegin(), k.examples.rend());
    md << "| " << name << " | " << k.tokens << " | " << Percent(k.tokens, total) << " | ";
    for (std::size_t i = 0; i < k.examples.size() && i < examples; ++i) {
      md << (i ? ", " : "") << k.examples[i].second << " (" << k.examples[i].first << ")";
    }
    md << " |\n";
  }
  md << "\n";
}

// The agreement on each text, when there are several.
void WritePerText(std::ostringstream& md, const AgreementOptions& o, const std::vector<TokenCounts>& perText,
                  const std::unordered_set<std::string>& disagreeing) {
  if (o.texts.size() <= 1) return;
  md << "| text | tokens | agreement |\n|---|---:|---:|\n";
  for (std::size_t t = 0; t < o.texts.size(); ++t) {
    std::uint64_t n = 0, agree = 0;
    for (const auto& [token, count] : perText[t]) {
      n += count;
      // The verdict belongs to the distinct token, so all its occurrences in a text agree or
      // disagree together.
      if (!disagreeing.count(token)) agree += count;
    }
    md << "| " << NameAndPath(o.texts[t]).first << " | " << n << " | " << Percent(agree, n) << " |\n";
  }
  md << "\n";
}

}  // namespace

int RunAgreement(const AgreementOptions& o) {
  // towlower and towupper follow the locale, and a program starts in the plain C one, which cannot
  // be relied on for letters beyond ASCII. OtherCases needs this call first.
  std::setlocale(LC_ALL, "C.UTF-8");
  std::uint64_t total = 0, oneLetter = 0, badLines = 0;
  std::vector<TokenCounts> perText;
  TokenCounts letters;
  const auto counts = CountTokens(o, perText, total, letters, oneLetter, badLines);

  const std::string tokenFile = o.work + "/tokens.txt";
  {
    // The block closes the stream, and so flushes the file, before lexiprobe is started on it.
    std::ofstream out(tokenFile, std::ios::binary);
    for (const auto& entry : counts) out << entry.first << '\n';
  }
  const std::set<std::string> flagged = Flagged(o, o.dictArgs, tokenFile, true);
  // Without compound parts, to tell which acceptances are compounds.
  const std::set<std::string> flaggedPlain = Flagged(o, o.dictArgs, tokenFile, false);
  // If switching compounds off changes no verdict, the compound kinds and the second agreement
  // figure are left out.
  const bool split = flaggedPlain != flagged;

  Hunspell hunspell(o.aff.c_str(), o.dic.c_str());
  std::unique_ptr<Hunspell> plain;
  const std::string plainAff = AffixesWithoutCompounds(o.aff, o.work);
  // The same .dic under the trimmed .aff: a word that the full speller takes and this one refuses
  // is a compound.
  plain = std::make_unique<Hunspell>(plainAff.c_str(), o.dic.c_str());

  // Words of one letter, judged apart (the plug-in has no answer for them:
  // the case table's list of them decides).
  const std::string letterFile = o.work + "/letters.txt";
  {
    std::ofstream out(letterFile, std::ios::binary);
    for (const auto& entry : letters) out << entry.first << '\n';
  }
  const std::set<std::string> lettersFlagged = Flagged(o, o.dictArgs, letterFile, true);
  std::uint64_t lettersAgreeing = 0;
  std::vector<std::pair<std::uint64_t, std::string>> letterMisses;
  for (const auto& [token, count] : letters) {
    // The ! applies to count() before the comparison, giving lexiprobe's acceptance. Both
    // accepting and both rejecting count as agreement.
    if (!lettersFlagged.count(token) == hunspell.spell(token)) {
      lettersAgreeing += count;
    } else {
      letterMisses.emplace_back(count, token);
    }
  }
  std::sort(letterMisses.begin(), letterMisses.end(), std::greater<>());

  std::map<std::string, Kind> missed, extra;
  std::uint64_t agreeing = 0, agreeingPlain = 0, lexiprobeFlags = 0, hunspellRejects = 0;
  std::unordered_set<std::string> disagreeing;
  for (const auto& [token, count] : counts) {
    const bool lpAccepts = !flagged.count(token);
    // spell() expects the encoding of the dictionary and gets the token as UTF-8, so the
    // comparison holds for a UTF-8 dictionary.
    const bool hsAccepts = hunspell.spell(token);
    if (lpAccepts != hsAccepts) disagreeing.insert(token);
    // Sets lexiprobe without compounds against the full hunspell, not against the trimmed speller.
    if (!flaggedPlain.count(token) == hsAccepts) agreeingPlain += count;
    if (!lpAccepts) lexiprobeFlags += count;
    if (!hsAccepts) hunspellRejects += count;
    if (lpAccepts == hsAccepts) {
      agreeing += count;
      continue;
    }
    const std::string kind = KindOfDisagreement(token, lpAccepts, hunspell, *plain, flaggedPlain, split);
    // extra collects what lexiprobe accepts alone, missed what it flags alone.
    Kind& k = (lpAccepts ? extra : missed)[kind];
    k.tokens += count;
    k.examples.emplace_back(count, token);
  }

  std::ostringstream md;
  md << "#### " << o.label << "\n\n"
     << total << " tokens (" << counts.size() << " distinct; " << oneLetter << " one-letter tokens aside, agreeing "
     << Percent(lettersAgreeing, oneLetter);
  // The limit of 8 is fixed for letters; the examples option governs only the tables by kind.
  for (std::size_t i = 0; i < letterMisses.size() && i < 8; ++i) {
    md << (i == 0 ? ", not: " : ", ") << letterMisses[i].second << " (" << letterMisses[i].first << ")";
  }
  if (badLines) md << "; " << badLines << " lines not UTF-8 skipped";
  md << "). Agreement **" << Percent(agreeing, total) << "**";
  if (split) md << " (" << Percent(agreeingPlain, total) << " without compounds)";
  md << "; lexiprobe flags " << Percent(lexiprobeFlags, total) << " of the tokens, hunspell rejects "
     << Percent(hunspellRejects, total) << ".\n\n";
  WritePerText(md, o, perText, disagreeing);
  WriteKinds(md, "lexiprobe flags, hunspell accepts", missed, total, o.examples);
  WriteKinds(md, "lexiprobe accepts, hunspell rejects", extra, total, o.examples);
  std::fputs(md.str().c_str(), stdout);
  if (!o.report.empty()) {
    std::ofstream out(o.report, std::ios::binary);
    out << md.str();
    // One summary line for the script's table: label, tokens, agreement.
    std::ofstream row(o.report + ".row", std::ios::binary);
    row << o.label << '\t' << total << '\t' << Percent(agreeing, total) << '\t' << Percent(agreeingPlain, total)
        << '\n';
  }
  // Failures leave as exceptions, so this is the only return, however low the agreement.
  return 0;
}

}  // namespace lexiprobe::agreement
