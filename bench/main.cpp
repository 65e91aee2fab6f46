// The benchmark harness: every checker on the same token streams, each
// repetition running every checker once in a rotated order, medians reported.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bucket_model.h"
#include "bench/checkers.h"
#include "bench/text_path.h"
#include "bench/tokens.h"
#include "bench/whole_process.h"

extern char** environ;

namespace lexiprobe::bench {

namespace {

using Clock = std::chrono::steady_clock;

double NsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

struct Resident {
  long total = 0;
  long file = 0;  // file-backed pages (mapped files, shared with the page cache)
};

// Resident bytes of this process, from /proc/self/statm.
Resident ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0, shared = 0;
  statm >> size >> resident >> shared;
  const long page = sysconf(_SC_PAGESIZE);
  return {resident * page, shared * page};
}

std::string Fixed(double v, int digits) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(digits) << v;
  return o.str();
}

// Three significant figures or so, without exponent.
std::string Num(double v) {
  const double a = v < 0 ? -v : v;
  if (a >= 100) return Fixed(v, 0);
  if (a >= 10) return Fixed(v, 1);
  if (a >= 1) return Fixed(v, 2);
  return Fixed(v, 3);
}

std::string Grouped(double v) {
  std::string digits = Fixed(v, 0);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[i];
    if (i + 1 < n && (n - 1 - i) % 3 == 0 && digits[i] != '-') out += ',';
  }
  return out;
}

std::string Ratio(double r) { return Num(r) + "×"; }

struct Options {
  std::string work;
  std::string module;
  std::vector<std::pair<std::string, std::string>> texts;  // name, path
  std::vector<std::pair<std::string, std::string>> lists;  // name, word list
  std::string hunspellBase = "/usr/share/hunspell/en_US";
  std::string aspellLang = "en_US";
  std::string cli;
  std::string out;
  int reps = 7;
  int openReps = 7;
  int compileReps = 5;
  std::size_t maxTokens = 0;
  bool growth = true;
  bool textPath = true;  // the whole-process pairings, when there is a --cli
  bool textPathOnly = false;
  std::string note;  // a first line for the report, such as the source revision
  std::string only;  // one kind of checker, timed alone and not reported: for profiling
};

struct MemoryFigures {
  long openBytes = -1;   // resident bytes added by opening
  long afterPass = -1;   // resident bytes added once a pass over the stream has run
  long afterPassFile = -1;  // the file-backed part of afterPass
};

struct Entry {
  CheckerSetup setup;
  std::unique_ptr<Checker> checker;
  std::vector<double> openNs;
  MemoryFigures memory;
};

struct Text {
  std::string name;
  std::string path;
  std::vector<std::string> tokens;
};

struct Job {
  std::size_t entry;
  std::size_t text;
  std::vector<double> nsPerWord;
  PassResult result;
  bool resultChanged = false;
};

// Runs this program again as `--probe-memory` for one checker, so that each
// figure comes from a fresh process that holds nothing else.
MemoryFigures ProbeMemory(const std::string& self, const CheckerSetup& setup, const Text& text,
                          std::size_t maxTokens) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string tokens = std::to_string(maxTokens);
  std::vector<std::string> args = {self, "--probe-memory", setup.kind, setup.dict, setup.extra, text.path, tokens};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + self);
  }
  std::string output;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  MemoryFigures m;
  std::istringstream in(output);
  long before = 0, opened = 0, passed = 0, passedFile = 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && (in >> before >> opened >> passed >> passedFile)) {
    m.openBytes = opened - before;
    m.afterPass = passed - before;
    m.afterPassFile = passedFile;
  } else {
    std::cerr << "memory probe of " << setup.label << " failed\n";
  }
  return m;
}

int RunMemoryProbe(char** argv) {
  const CheckerSetup setup{argv[0], argv[0], argv[1], argv[2]};
  std::unique_ptr<Checker> checker = MakeChecker(setup);
  // The stream is loaded only after the open is measured: the memory its
  // loading frees would otherwise be handed to the open without showing.
  const Resident before = ResidentBytes();
  checker->Open();
  const Resident opened = ResidentBytes();
  const std::vector<std::string> tokens = LoadTokens(argv[3], std::strtoull(argv[4], nullptr, 10));
  const Resident loaded = ResidentBytes();
  checker->CheckAll(tokens);
  const Resident passed = ResidentBytes();
  const long passedFile = (opened.file - before.file) + (passed.file - loaded.file);
  std::cout << before.total << " " << opened.total << " " << opened.total + (passed.total - loaded.total) << " "
            << passedFile << "\n";
  return 0;
}

// Wall time of one command, its output thrown away.
double TimeCommand(const std::vector<std::string>& command, const std::string& stdinPath) {
  const ProcessRun run = RunProcess(command, stdinPath);
  if (run.exitCode != 0) throw std::runtime_error(command[0] + " failed");
  return run.ns;
}

long LineCount(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  long n = 0;
  while (std::getline(in, line)) ++n;
  return n;
}

void Usage() {
  std::cerr << "usage: lexiprobe_bench --work DIR --module PATH --text NAME=PATH... --list NAME=PATH...\n"
               "       [--reps N] [--open-reps N] [--compile-reps N] [--max-tokens N] [--no-growth] [--no-text-path] [--text-path-only] [--only KIND]\n"
               "       [--note TEXT]\n"
               "       [--cli PATH] [--hunspell BASE] [--aspell-lang LANG] [--out DIR]\n";
}

std::pair<std::string, std::string> NameValue(const std::string& arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string::npos) throw std::runtime_error("expected NAME=PATH, got " + arg);
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--work") o.work = next();
    else if (a == "--module") o.module = next();
    else if (a == "--text") o.texts.push_back(NameValue(next()));
    else if (a == "--list") o.lists.push_back(NameValue(next()));
    else if (a == "--reps") o.reps = std::stoi(next());
    else if (a == "--open-reps") o.openReps = std::stoi(next());
    else if (a == "--compile-reps") o.compileReps = std::stoi(next());
    else if (a == "--max-tokens") o.maxTokens = std::stoull(next());
    else if (a == "--no-growth") o.growth = false;
    else if (a == "--no-text-path") o.textPath = false;
    else if (a == "--text-path-only") o.textPathOnly = true;
    else if (a == "--only") o.only = next();
    else if (a == "--note") o.note = next();
    else if (a == "--cli") o.cli = next();
    else if (a == "--hunspell") o.hunspellBase = next();
    else if (a == "--aspell-lang") o.aspellLang = next();
    else if (a == "--out") o.out = next();
    else throw std::runtime_error("unknown option " + a);
  }
  if (o.work.empty() || o.texts.empty() || o.lists.empty()) throw std::runtime_error("--work, --text and --list are required");
  if (o.reps < 1 || o.openReps < 1 || o.compileReps < 1) throw std::runtime_error("repetitions must be at least 1");
  return o;
}

std::string LexiprobeDict(const Options& o, const std::string& list) { return o.work + "/dicts/" + list + ".lpd"; }

// One kind of checker on every text, nothing else running: for a profiler.
int RunOnly(const Options& o, std::vector<Entry>& entries, const std::vector<Text>& texts) {
  for (Entry& e : entries) {
    if (e.setup.kind != o.only) continue;
    std::unique_ptr<Checker> checker = MakeChecker(e.setup);
    checker->Open();
    for (const Text& t : texts) {
      std::vector<double> ns;
      for (int r = 0; r < o.reps; ++r) {
        const Clock::time_point start = Clock::now();
        checker->CheckAll(t.tokens);
        ns.push_back(NsSince(start) / static_cast<double>(t.tokens.empty() ? 1 : t.tokens.size()));
      }
      std::cout << e.setup.label << " " << e.setup.dict << " " << t.name << ": " << Num(Median(ns)) << " ns/word\n";
    }
    checker->Close();
  }
  return 0;
}

// The whole-process pairings on the first text (a part of it when tokens are limited).
std::string TextPath(const Options& o, const Text& text, const std::string& mainList) {
  TextPathOptions t;
  t.cli = o.cli;
  t.dict = LexiprobeDict(o, mainList);
  t.textName = text.name;
  t.text = text.path;
  t.work = o.work;
  t.reps = o.reps;
  t.smoke = o.maxTokens != 0;
  if (t.smoke) {
    // As many lines as the token limit takes, about.
    t.text = o.work + "/textpath-smoke.txt";
    std::ifstream in(text.path, std::ios::binary);
    std::ofstream out(t.text, std::ios::binary);
    std::size_t tokens = 0;
    for (std::string line; tokens < o.maxTokens && std::getline(in, line);) {
      out << line << "\n";
      tokens += Tokenize(line).size();
    }
  }
  return TextPathReport(t);
}

int Run(const Options& o, const std::string& self) {
  // Checkers: the peers' own en_US dictionaries against lexiprobe and the
  // floor on the main list, then every checker on each list of the growth set.
  std::vector<Entry> entries;
  auto add = [&](CheckerSetup setup) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].setup.kind == setup.kind && entries[i].setup.dict == setup.dict) return i;
    }
    entries.push_back(Entry{std::move(setup), nullptr, {}, {}});
    return entries.size() - 1;
  };
  const std::string& mainList = o.lists[0].first;
  const std::size_t mainLexi = add({"lexiprobe", "lexiprobe", LexiprobeDict(o, mainList), o.module});
  const std::size_t mainHun = add({"hunspell", "Hunspell", o.hunspellBase + ".aff", o.hunspellBase + ".dic"});
  const std::size_t mainNu = add({"nuspell", "Nuspell", o.hunspellBase + ".aff", ""});
  const std::size_t mainAsp = add({"aspell", "Aspell", "lang:" + o.aspellLang, ""});
  const std::size_t mainHash = add({"hashset", "hash set", o.lists[0].second, ""});
  const std::vector<std::size_t> mainSet = {mainLexi, mainHun, mainNu, mainAsp, mainHash};

  struct GrowthRow {
    std::string name;
    long words;
    std::vector<std::size_t> entries;  // lexiprobe, hunspell, nuspell, aspell, hashset
  };
  std::vector<GrowthRow> growth;
  if (o.growth) {
    for (const auto& [name, list] : o.lists) {
      const std::string base = o.work + "/dicts/" + name;
      GrowthRow row{name, LineCount(list), {}};
      row.entries.push_back(add({"lexiprobe", "lexiprobe", LexiprobeDict(o, name), o.module}));
      row.entries.push_back(add({"hunspell", "Hunspell", base + ".aff", base + ".dic"}));
      row.entries.push_back(add({"nuspell", "Nuspell", base + ".aff", ""}));
      row.entries.push_back(add({"aspell", "Aspell", "master:" + base + ".rws", ""}));
      row.entries.push_back(add({"hashset", "hash set", list, ""}));
      growth.push_back(std::move(row));
    }
  }

  std::vector<Text> texts;
  for (const auto& [name, path] : o.texts) texts.push_back({name, path, LoadTokens(path, o.maxTokens)});
  for (const Text& t : texts) std::cerr << "text " << t.name << ": " << t.tokens.size() << " tokens\n";
  // Two made-up streams split a call's cost: a 1-byte word goes through the
  // host path and normalisation but never reaches the index; the same short
  // word again and again finds its bucket cached and stops at once.
  const std::size_t realTexts = texts.size();
  const std::size_t probeLength = std::max<std::size_t>(1, std::min<std::size_t>(texts[0].tokens.size(), 200000));
  texts.push_back({"\"a\" repeated (no lookup)", "", std::vector<std::string>(probeLength, "a")});
  texts.push_back({"\"the\" repeated (bucket cached)", "", std::vector<std::string>(probeLength, "the")});

  if (!o.only.empty()) return RunOnly(o, entries, texts);
  if (o.textPathOnly) {
    if (o.cli.empty()) throw std::runtime_error("--text-path-only needs --cli");
    std::cout << TextPath(o, texts[0], mainList);
    return 0;
  }

  // Memory first, each checker in a child of its own.
  for (Entry& e : entries) {
    std::cerr << "memory: " << e.setup.label << " " << e.setup.dict << "\n";
    e.memory = ProbeMemory(self, e.setup, texts[0], o.maxTokens);
  }

  for (Entry& e : entries) e.checker = MakeChecker(e.setup);

  // Open times: every checker once per repetition, in a rotated order.
  for (int r = 0; r < o.openReps; ++r) {
    std::cerr << "open repetition " << r + 1 << "/" << o.openReps << "\n";
    for (std::size_t k = 0; k < entries.size(); ++k) {
      Entry& e = entries[(k + r) % entries.size()];
      const Clock::time_point start = Clock::now();
      e.checker->Open();
      e.openNs.push_back(NsSince(start));
      e.checker->Close();
    }
  }
  for (Entry& e : entries) e.checker->Open();

  // Lookups: the main set on every text, the growth set on the main text.
  std::vector<Job> jobs;
  auto addJob = [&](std::size_t entry, std::size_t text) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (jobs[i].entry == entry && jobs[i].text == text) return i;
    }
    jobs.push_back(Job{entry, text, {}, {}});
    return jobs.size() - 1;
  };
  for (std::size_t t = 0; t < realTexts; ++t) {
    for (std::size_t e : mainSet) addJob(e, t);
  }
  for (std::size_t t = realTexts; t < texts.size(); ++t) {
    addJob(mainLexi, t);
    addJob(mainHash, t);
  }
  for (const GrowthRow& row : growth) {
    for (std::size_t e : row.entries) addJob(e, 0);
  }
  for (Job& j : jobs) j.result = entries[j.entry].checker->CheckAll(texts[j.text].tokens);  // warm-up
  for (int r = 0; r < o.reps; ++r) {
    std::cerr << "lookup repetition " << r + 1 << "/" << o.reps << "\n";
    for (std::size_t k = 0; k < jobs.size(); ++k) {
      // Odd repetitions walk backwards so no checker always follows the same one.
      const std::size_t at = r % 2 ? jobs.size() - 1 - (k + r) % jobs.size() : (k + r) % jobs.size();
      Job& j = jobs[at];
      const std::vector<std::string>& tokens = texts[j.text].tokens;
      const Clock::time_point start = Clock::now();
      const PassResult result = entries[j.entry].checker->CheckAll(tokens);
      const double ns = NsSince(start);
      j.nsPerWord.push_back(tokens.empty() ? 0 : ns / static_cast<double>(tokens.size()));
      if (result.accepted != j.result.accepted) j.resultChanged = true;
    }
  }
  for (Entry& e : entries) e.checker->Close();

  // The bucket-cache model for every lexiprobe dictionary on the texts it checks.
  std::map<std::pair<std::size_t, std::size_t>, BucketStats> model;
  for (const Job& j : jobs) {
    if (entries[j.entry].setup.kind == "lexiprobe" && j.text < realTexts) model[{j.entry, j.text}] = ModelLookups(entries[j.entry].setup.dict, texts[j.text].tokens);
  }

  struct CompileRow {
    std::string name;
    std::vector<double> lexiNs, aspellNs;
  };
  std::vector<CompileRow> compiles;
  if (!o.cli.empty()) {
    const std::string dir = o.work + "/compile";
    for (const auto& [name, list] : o.lists) {
      if (!o.growth && name != mainList) continue;
      compiles.push_back({name, {}, {}});
    }
    for (int r = 0; r < o.compileReps; ++r) {
      std::cerr << "compile repetition " << r + 1 << "/" << o.compileReps << "\n";
      for (std::size_t c = 0; c < compiles.size(); ++c) {
        const std::string list = o.lists[c].second;
        const std::string name = compiles[c].name;
        auto lexi = [&] { compiles[c].lexiNs.push_back(TimeCommand({o.cli, "build", "-o", dir + "/" + name + ".lpd", list}, "")); };
        auto asp = [&] {
          compiles[c].aspellNs.push_back(TimeCommand(
              {"aspell", "--lang=en", "--encoding=utf-8", "create", "master", dir + "/" + name + ".rws"}, list));
        };
        if (r % 2) { asp(); lexi(); } else { lexi(); asp(); }
      }
    }
  }

  // The report.
  std::ostringstream md;
  auto nsOf = [&](std::size_t entry, std::size_t text) {
    for (const Job& j : jobs) {
      if (j.entry == entry && j.text == text) return Median(j.nsPerWord);
    }
    return 0.0;
  };
  auto jobOf = [&](std::size_t entry, std::size_t text) -> const Job& {
    for (const Job& j : jobs) {
      if (j.entry == entry && j.text == text) return j;
    }
    throw std::logic_error("no such job");
  };
  auto openMs = [&](std::size_t entry) { return Median(entries[entry].openNs) / 1e6; };
  auto memKiB = [&](long bytes) { return bytes < 0 ? std::string("n/a") : Grouped(static_cast<double>(bytes) / 1024); };

  if (!o.note.empty()) md << o.note << "\n\n";
  md << "Medians of " << o.reps << " interleaved repetitions (lookups), " << o.openReps
     << " (opens)";
  if (!compiles.empty()) md << " and " << o.compileReps << " (compiles)";
  md << "; the range over the repetitions is in brackets. Memory: resident memory a fresh process gains by "
        "opening the dictionary; after one pass over the " << texts[0].name << " stream, and the part of that "
        "which is file pages mapped from the dictionary (shared with the page cache), in brackets.\n\n";

  const std::vector<std::size_t> peers = {mainHun, mainNu, mainAsp};
  for (std::size_t t = 0; t < realTexts; ++t) {
    const double lexiNs = nsOf(mainLexi, t);
    md << "### " << texts[t].name << ": " << Grouped(static_cast<double>(texts[t].tokens.size())) << " tokens\n\n";
    md << "| checker | dictionary | ns/word | words/s | open ms | memory KiB | accepted | lexiprobe speed × | lexiprobe open × | lexiprobe memory × |\n";
    md << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (std::size_t e : mainSet) {
      const Job& j = jobOf(e, t);
      const Entry& en = entries[e];
      const double ns = Median(j.nsPerWord);
      std::string dictName = en.setup.kind == "lexiprobe" || en.setup.kind == "hashset" ? mainList : "en_US";
      const double accepted = texts[t].tokens.empty() ? 0 : 100.0 * static_cast<double>(j.result.accepted) / static_cast<double>(texts[t].tokens.size());
      md << "| " << en.setup.label << " | " << dictName << " | " << Num(ns) << " (" << Num(Min(j.nsPerWord)) << "–"
         << Num(Max(j.nsPerWord)) << ") | " << Grouped(ns > 0 ? 1e9 / ns : 0) << " | " << Num(openMs(e)) << " | "
         << memKiB(en.memory.openBytes) << " (" << memKiB(en.memory.afterPass) << "; " << memKiB(en.memory.afterPassFile)
         << " mapped) | " << Fixed(accepted, 2) << "% | ";
      if (e == mainLexi) {
        md << "— | — | — |\n";
      } else {
        const double memRatio = entries[mainLexi].memory.openBytes > 0 && en.memory.openBytes >= 0
                                    ? static_cast<double>(en.memory.openBytes) / static_cast<double>(entries[mainLexi].memory.openBytes)
                                    : 0;
        md << Ratio(ns / lexiNs) << " | " << Ratio(openMs(e) / openMs(mainLexi)) << " | "
           << (memRatio > 0 ? Ratio(memRatio) : std::string("n/a")) << " |\n";
      }
    }
    const Job& lj = jobOf(mainLexi, t);
    md << "\nlexiprobe gave no answer (1-byte words, or words over 40 bytes) for "
       << Fixed(texts[t].tokens.empty() ? 0 : 100.0 * static_cast<double>(lj.result.noAnswer) / static_cast<double>(texts[t].tokens.size()), 2)
       << "% of the tokens; they count as not accepted. The ratio columns are the peer's figure over lexiprobe's "
          "(above 1: lexiprobe is faster, opens sooner, holds less).\n\n";
  }

  // Goals, from the first text and the main list.
  {
    const double lexi = nsOf(mainLexi, 0);
    const double hun = nsOf(mainHun, 0);
    double fastest = 0;
    std::string fastestName;
    for (std::size_t p : peers) {
      const double ns = nsOf(p, 0);
      if (fastest == 0 || ns < fastest) {
        fastest = ns;
        fastestName = entries[p].setup.label;
      }
    }
    const double floor = nsOf(mainHash, 0);
    const double openRatio = openMs(mainHun) / openMs(mainLexi);
    const long lexiMem = entries[mainLexi].memory.openBytes;
    const long hunMem = entries[mainHun].memory.openBytes;
    const double memRatio = lexiMem > 0 && hunMem >= 0 ? static_cast<double>(hunMem) / static_cast<double>(lexiMem) : 0;
    auto verdict = [](bool met) { return met ? "met" : "**not met**"; };
    md << "### Goals (" << texts[0].name << ", " << mainList << ")\n\n";
    md << "| goal | target | measured | |\n|---|---:|---:|---|\n";
    md << "| lookup words/s vs Hunspell | ≥ 5× | " << Ratio(hun / lexi) << " | " << verdict(hun / lexi >= 5) << " |\n";
    md << "| lookup words/s vs fastest peer (" << fastestName << ") | ≥ 1.5× | " << Ratio(fastest / lexi) << " | "
       << verdict(fastest / lexi >= 1.5) << " |\n";
    md << "| lookup time vs hash-set floor | ≤ 2.5× | " << Ratio(lexi / floor) << " | " << verdict(lexi / floor <= 2.5) << " |\n";
    md << "| open time vs Hunspell | ≥ 50× shorter | " << Ratio(openRatio) << " | " << verdict(openRatio >= 50) << " |\n";
    md << "| memory per open dictionary vs Hunspell | ≥ 20× smaller | "
       << (memRatio > 0 ? Ratio(memRatio) : std::string("n/a")) << " | " << verdict(memRatio >= 20) << " |\n";
    if (!compiles.empty()) {
      const double r = Median(compiles[0].aspellNs) / Median(compiles[0].lexiNs);
      md << "| `lexiprobe build` vs `aspell create master` | ≥ 1× | " << Ratio(r) << " | " << verdict(r >= 1) << " |\n";
    } else {
      md << "| `lexiprobe build` vs `aspell create master` | ≥ 1× | not measured (no `lexiprobe` program) | |\n";
    }
    md << "\n";
  }

  // What a lookup costs inside lexiprobe, from the model of its bucket cache.
  md << "### lexiprobe lookups: bucket cache model\n\n";
  md << "| text | dictionary | words | file KiB | largest bucket B | lookups | cache hits | reads/lookup | bytes copied/lookup | entries scanned/lookup | bytes scanned/lookup | bytes compared/lookup | model agrees |\n";
  md << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  for (const auto& [key, s] : model) {
    const Entry& en = entries[key.first];
    std::string dictName = en.setup.dict.substr(en.setup.dict.find_last_of('/') + 1);
    const double n = s.lookups ? static_cast<double>(s.lookups) : 1;
    const bool agrees = s.found == jobOf(key.first, key.second).result.accepted;
    md << "| " << texts[key.second].name << " | " << dictName << " | " << Grouped(static_cast<double>(s.dictWords)) << " | "
       << Grouped(static_cast<double>(s.fileBytes) / 1024) << " | " << Grouped(s.maxBucketSize) << " | "
       << Grouped(static_cast<double>(s.lookups)) << " | " << Fixed(100.0 * (1 - static_cast<double>(s.reads) / n), 1)
       << "% | " << Num(static_cast<double>(s.reads) / n) << " | " << Num(static_cast<double>(s.bytesCopied) / n) << " | "
       << Num(static_cast<double>(s.entriesScanned) / n) << " | " << Num(static_cast<double>(s.bytesScanned) / n) << " | "
       << Num(static_cast<double>(s.bytesCompared) / n) << " | " << (agrees ? "yes" : "**no**") << " |\n";
  }
  md << "\nBytes scanned: entries passed times the tail length; bytes compared: what the byte-by-byte "
        "comparison really looks at. \"Model agrees\": the model finds exactly the words the module accepted.\n\n";

  const BucketStats theStats = ModelLookups(entries[mainLexi].setup.dict, {std::string("the")});
  const std::string theScanned = Grouped(static_cast<double>(theStats.entriesScanned));
  md << "### Where a call's time goes (" << mainList << ")\n\n| stream | lexiprobe ns/word | hash set ns/word |\n|---|---:|---:|\n";
  for (std::size_t t = realTexts; t < texts.size(); ++t) {
    md << "| " << texts[t].name << " | " << Num(nsOf(mainLexi, t)) << " | " << Num(nsOf(mainHash, t)) << " |\n";
  }
  md << "| " << texts[0].name << " | " << Num(nsOf(mainLexi, 0)) << " | " << Num(nsOf(mainHash, 0)) << " |\n";
  md << "\nThe first row is the host path alone (a host value made and disposed of, `Call`, the copy and "
        "normalisation of the word); the second adds the index and the scan of a bucket that is already cached (\"the\": " << theScanned << " entries compared); the rest of the " << texts[0].name
     << " figure is bucket copies and scans.\n\n";

  if (!compiles.empty()) {
    md << "### Compiling a dictionary\n\n| list | words | `lexiprobe build` ms | `aspell create master` ms | aspell ÷ lexiprobe |\n|---|---:|---:|---:|---:|\n";
    for (std::size_t c = 0; c < compiles.size(); ++c) {
      const double l = Median(compiles[c].lexiNs) / 1e6, a = Median(compiles[c].aspellNs) / 1e6;
      md << "| " << compiles[c].name << " | " << Grouped(static_cast<double>(LineCount(o.lists[c].second))) << " | "
         << Num(l) << " (" << Num(Min(compiles[c].lexiNs) / 1e6) << "–" << Num(Max(compiles[c].lexiNs) / 1e6) << ") | "
         << Num(a) << " (" << Num(Min(compiles[c].aspellNs) / 1e6) << "–" << Num(Max(compiles[c].aspellNs) / 1e6) << ") | "
         << Ratio(a / l) << " |\n";
    }
    md << "\n";
  }

  if (!o.cli.empty() && o.textPath) md << TextPath(o, texts[0], mainList);

  std::ostringstream dat;
  if (!growth.empty()) {
    md << "### Growth (" << texts[0].name << "; every checker built from the same list)\n\n";
    md << "| list | words | lexiprobe ns/word | Hunspell | Nuspell | Aspell | hash set | lexiprobe open ms | Hunspell | Nuspell | Aspell | hash set | lexiprobe memory KiB | Hunspell | Nuspell | Aspell | hash set |\n";
    md << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    dat << "# words lexiprobe hunspell nuspell aspell hashset (ns/word), then open ms in the same order\n";
    for (const GrowthRow& row : growth) {
      md << "| " << row.name << " | " << Grouped(static_cast<double>(row.words));
      dat << row.words;
      for (std::size_t e : row.entries) {
        md << " | " << Num(nsOf(e, 0));
        dat << " " << nsOf(e, 0);
      }
      for (std::size_t e : row.entries) {
        md << " | " << Num(openMs(e));
        dat << " " << openMs(e);
      }
      for (std::size_t e : row.entries) md << " | " << memKiB(entries[e].memory.openBytes);
      md << " |\n";
      dat << "\n";
    }
    md << "\nHunspell and Nuspell here read a `.dic` of the plain list with an `.aff` that only sets UTF-8 "
          "(no affixes), Aspell a master dictionary made by `aspell create master` from the list, lexiprobe "
          "a dictionary built from the list.\n\n";
  }

  bool unstable = false;
  for (const Job& j : jobs) unstable = unstable || j.resultChanged;
  if (unstable) md << "**Warning:** some checker accepted a different number of words in different repetitions.\n\n";

  const std::string report = md.str();
  std::cout << report;
  if (!o.out.empty()) {
    std::ofstream(o.out + "/latest.md") << report;
    if (!growth.empty()) std::ofstream(o.out + "/growth.dat") << dat.str();
  }
  return 0;
}

}  // namespace

}  // namespace lexiprobe::bench

int main(int argc, char** argv) {
  using namespace lexiprobe::bench;
  try {
    if (argc == 7 && std::string(argv[1]) == "--probe-memory") return RunMemoryProbe(argv + 2);
    const Options o = ParseOptions(argc, argv);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) throw std::runtime_error("cannot find this program");
    self[n] = 0;
    return Run(o, self);
  } catch (const std::exception& e) {
    std::cerr << "lexiprobe_bench: " << e.what() << "\n";
    Usage();
    return 1;
  }
}
