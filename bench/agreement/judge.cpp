// lexiprobe_agreement: holds the hunspell expander and lexiprobe's verdicts
// against libhunspell.
//   expand AFF DIC            every form the expander gives, one a line
//   forms AFF DIC [N]         every form checked with Hunspell::spell(); the
//                             ones it rejects are counted, N of them shown
//   fixtures DIR              each DIR/NAME.aff with NAME.dic: every word of
//                             NAME.good, NAME.left and NAME.compounds accepted,
//                             every one of NAME.bad, NAME.notcompounds and
//                             NAME.forbidden (and NAME.wrong) rejected
//   agree --aff AFF --dic DIC --lexiprobe PROG --dict LPD...
//         [--label L] [--report FILE] [--max-tokens N] [--work DIR] TEXT...
//                             lexiprobe's verdicts on real text against hunspell's
#include <hunspell/hunspell.hxx>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/agreement/text_agreement.h"
#include "dictfile/hunspell/affix_file.h"
#include "dictfile/hunspell/dictionary_expander.h"
#include "dictfile/hunspell/source_charset.h"
#include "dictfile/hunspell/source_error.h"
#include "dictfile/hunspell/unicode_text.h"

namespace {

using lexiprobe::hunspell::AffixFile;
using lexiprobe::hunspell::DictionaryExpander;
using lexiprobe::hunspell::FormSink;

AffixFile LoadAffixes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw lexiprobe::hunspell::SourceError(path + ": cannot open");
  return lexiprobe::hunspell::ReadAffixFile(in, path);
}

// Expands the whole .dic; the expander is kept for its forbidden forms.
template <typename Sink>
DictionaryExpander::Counts Expand(const AffixFile& affixes, const std::string& dicPath, Sink& sink,
                                  DictionaryExpander*& keep) {
  // The stream is static so that it outlives the call, as the expander made from it does. That
  // limits Expand to one call per run, which is all main makes: open() fails on a stream that is
  // already open.
  static std::ifstream dic;
  dic.open(dicPath, std::ios::binary);
  if (!dic) throw lexiprobe::hunspell::SourceError(dicPath + ": cannot open");
  keep = new DictionaryExpander(affixes, dic, dicPath);
  // keep is set before the forms flow into the sink; the counts are taken afterwards, when the
  // whole .dic has been read.
  keep->ReadAll(sink);
  return keep->counts();
}

struct PrintSink : FormSink {
  void Word(std::string_view form, int) override {
    // A string_view need not end in a zero byte, so the form is written by its length.
    std::fwrite(form.data(), 1, form.size(), stdout);
    std::fputc('\n', stdout);
  }
};

// Puts each form to hunspell as the expander gives it and stores only the rejected ones, so memory
// does not grow with the accepted forms. speller must be set before the first Word; show is not
// used here but caps what main prints.
struct CheckSink : FormSink {
  Hunspell* speller = nullptr;
  std::size_t show = 20;
  std::uint64_t checked = 0;
  std::vector<std::string> rejected;
  void Word(std::string_view form, int) override {
    ++checked;
    if (!speller->spell(std::string(form))) rejected.emplace_back(form);
  }
};

// A file that cannot be opened gives an empty list and no error, so a fixture may lack some of its
// word lists.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// UTF-8 to the bytes of the dictionary's own encoding, as spell() takes words.
std::string InCharset(const std::string& utf8, lexiprobe::hunspell::Charset charset) {
  using lexiprobe::hunspell::Charset;
  // Every charset but UTF-8 is handled below as one byte a character.
  if (charset == Charset::kUtf8) return utf8;
  std::u32string text, one;
  lexiprobe::hunspell::DecodeUtf8(utf8, text);
  std::string bytes;
  for (char32_t c : text) {
    // Runs the decoder backwards: the 256 byte values are tried in turn until one decodes to the
    // wanted character. Where byte 0xE9 is the one that gives U+00E9, that character takes 234
    // trials and adds this single byte.
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      if (lexiprobe::hunspell::DecodeCharset(charset, std::string_view(&byte, 1), one) && one[0] == c) {
        bytes.push_back(byte);
        break;
      }
    }
  }
  return bytes;
}

// Counts the words on which hunspell and the fixture lists differ, in either direction, and
// returns 0 only when there are none.
int JudgeFixtures(const std::string& dir) {
  int faults = 0, fixtures = 0;
  std::vector<std::filesystem::path> affs;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".aff") affs.push_back(entry.path());
  }
  // directory_iterator promises no order; sorting keeps the output the same from run to run.
  std::sort(affs.begin(), affs.end());
  for (const auto& aff : affs) {
    auto base = aff;
    // Drops the extension: DIR/x.aff becomes DIR/x, to which the suffix of each word list is
    // added.
    base.replace_extension();
    const std::string dic = base.string() + ".dic";
    // An .aff without its .dic is passed over and not counted as a fixture.
    if (!std::filesystem::exists(dic)) continue;
    ++fixtures;
    // The project's own reader is needed here only for the charset, as the speller reads the .aff
    // itself. The lists are UTF-8, so each word is converted before spell() but printed as it was
    // listed.
    const auto charset = LoadAffixes(aff.string()).charset;
    Hunspell speller(aff.c_str(), dic.c_str());
    std::vector<std::string> accepted = Lines(base.string() + ".good");
    for (const char* more : {".left", ".compounds"}) {
      for (const std::string& word : Lines(base.string() + more)) accepted.push_back(word);
    }
    for (const std::string& word : accepted) {
      if (!speller.spell(InCharset(word, charset))) {
        std::printf("%s: hunspell rejects %s\n", base.filename().c_str(), word.c_str());
        ++faults;
      }
    }
    std::vector<std::string> rejected = Lines(base.string() + ".bad");
    for (const std::string& word : Lines(base.string() + ".notcompounds")) rejected.push_back(word);
    for (const std::string& word : Lines(base.string() + ".forbidden")) rejected.push_back(word);
    for (const std::string& word : Lines(base.string() + ".wrong")) rejected.push_back(word);
    for (const std::string& word : rejected) {
      if (speller.spell(InCharset(word, charset))) {
        std::printf("%s: hunspell accepts %s\n", base.filename().c_str(), word.c_str());
        ++faults;
      }
    }
  }
  std::printf("%d fixtures, %d words judged otherwise by hunspell\n", fixtures, faults);
  return faults == 0 ? 0 : 1;
}

// Status 2 means that the run could not be done, as in main's handler; 1 is kept for words judged
// otherwise.
int Usage() {
  std::fputs("usage: lexiprobe_agreement expand AFF DIC | forms AFF DIC [N] | fixtures DIR | agree ... (see the source)\n",
             stderr);
  return 2;
}

}  // namespace

int Agree(int argc, char** argv) {
  lexiprobe::agreement::AgreementOptions o;
  o.work = ".";
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves i onto it, so that the loop does not read a value as an
    // option. With --aff at 2 and its path at 3, i is 3 on return and the loop goes on at 4.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    // --dict may be repeated and its values add up; the other options keep the last value given.
    // Whatever matches no option is taken as a text.
    if (arg == "--aff") o.aff = value();
    else if (arg == "--dic") o.dic = value();
    else if (arg == "--lexiprobe") o.lexiprobe = value();
    else if (arg == "--dict") o.dictArgs.push_back(value());
    else if (arg == "--label") o.label = value();
    else if (arg == "--report") o.report = value();
    else if (arg == "--max-tokens") o.maxTokens = std::stoul(value());
    else if (arg == "--examples") o.examples = std::stoul(value());
    else if (arg == "--work") o.work = value();
    else o.texts.push_back(arg);
  }
  if (o.aff.empty() || o.dic.empty() || o.lexiprobe.empty() || o.dictArgs.empty() || o.texts.empty()) return Usage();
  if (o.label.empty()) o.label = o.dic;
  return lexiprobe::agreement::RunAgreement(o);
}

int main(int argc, char** argv) {
  try {
    // agree and fixtures are picked out before the general argument check: fixtures DIR makes argc
    // 3, which the test for at least 4 would turn away.
    if (argc > 1 && std::string(argv[1]) == "agree") return Agree(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "fixtures") return JudgeFixtures(argv[2]);
    if (argc < 4) return Usage();
    const std::string mode = argv[1];
    const std::string aff = argv[2], dic = argv[3];
    const AffixFile affixes = LoadAffixes(aff);
    // Warnings and the expand summary go to stderr, so that expand writes nothing but forms to
    // stdout.
    for (const std::string& warning : affixes.warnings) std::fprintf(stderr, "%s: %s\n", aff.c_str(), warning.c_str());
    DictionaryExpander* expander = nullptr;
    if (mode == "expand") {
      PrintSink sink;
      const auto counts = Expand(affixes, dic, sink, expander);
      std::fprintf(stderr, "%llu entries, %llu forms, %llu with a space, %llu with a hyphen, %llu forbidden\n",
                   (unsigned long long)counts.entries, (unsigned long long)counts.forms,
                   (unsigned long long)counts.withSpace, (unsigned long long)counts.withHyphen,
                   (unsigned long long)counts.forbidden);
      return 0;
    }
    if (mode == "forms") {
      Hunspell speller(aff.c_str(), dic.c_str());
      CheckSink sink;
      sink.speller = &speller;
      if (argc > 4) sink.show = std::stoul(argv[4]);
      // The clock starts once the speller has loaded its dictionary, so the time covers reading
      // the .dic, expanding it and checking the forms.
      const auto start = std::chrono::steady_clock::now();
      const auto counts = Expand(affixes, dic, sink, expander);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // The build takes forbidden forms out of whatever else made them.
      std::vector<std::string> rejected;
      // Runs after the whole expansion, when no further .dic line can add a forbidden form.
      for (const std::string& form : sink.rejected) {
        if (!expander->forbidden().count(form)) rejected.push_back(form);
      }
      // The share sets the rejections left after the filter against all forms checked: 3 of 60000
      // print as 0.0050%.
      std::printf("%s: %llu entries, %llu forms checked in %.1f s, %zu rejected by hunspell (%.4f%%), "
                  "%llu with a space, %llu with a hyphen, %llu unreachable through ICONV left out\n",
                  dic.c_str(), (unsigned long long)counts.entries, (unsigned long long)sink.checked, seconds,
                  rejected.size(), sink.checked ? 100.0 * rejected.size() / sink.checked : 0.0,
                  (unsigned long long)counts.withSpace, (unsigned long long)counts.withHyphen,
                  (unsigned long long)counts.unreachable);
      if (expander->warningCount()) {
        std::printf("  %llu .dic lines with warnings, first %s\n", (unsigned long long)expander->warningCount(),
                    expander->warnings()[0].c_str());
      }
      std::uint64_t forbiddenAccepted = 0;
      for (const std::string& form : expander->forbidden()) {
        // The counter goes up for each accepted form, since && reaches it only then, while
        // printing stops at show: with show at 20 and 25 accepted, 20 are listed and 25 counted.
        if (speller.spell(form) && forbiddenAccepted++ < sink.show) std::printf("  forbidden but accepted: %s\n", form.c_str());
      }
      std::printf("  %llu forbidden forms, %llu of them accepted by hunspell\n",
                  (unsigned long long)counts.forbidden, (unsigned long long)forbiddenAccepted);
      for (std::size_t i = 0; i < rejected.size() && i < sink.show; ++i) std::printf("  rejected: %s\n", rejected[i].c_str());
      // Only rejected forms decide the status; forbidden forms that hunspell accepts are reported
      // but do not change it.
      return rejected.empty() ? 0 : 1;
    }
    return Usage();
  } catch (const std::exception& e) {
    // Numbers that std::stoul cannot read and the failures RunAgreement throws end here too.
    std::fprintf(stderr, "lexiprobe_agreement: %s\n", e.what());
    return 2;
  }
}
