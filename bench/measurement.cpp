/*
 * Carries out the measuring phases of a benchmark run, with a shared Bench that each phase reads
 * and fills. PlanCheckers and LoadTexts come first, because the later phases work through the
 * entries and texts they set up, and entries, texts and jobs refer to one another by index.
 * MeasureOpens must run before MeasureLookups, which uses the checkers it leaves open and closes
 * them at the end. ModelBuckets follows the lookups because it walks the jobs they created.
 * RunOnly needs just the plan and the texts, and makes checkers of its own.
 */
#include "bench/measurement.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "bench/number_format.h"
#include "bench/tokens.h"

namespace lexiprobe::bench {

namespace {

long LineCount(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  long n = 0;
  while (std::getline(in, line)) ++n;
  return n;
}

}  // namespace

// Scans the jobs for the pair; a pair that was never scheduled gives 0.0, where JobOf throws.
double Bench::NsOf(std::size_t entry, std::size_t text) const {
  for (const Job& j : jobs) {
    if (j.entry == entry && j.text == text) return Median(j.nsPerWord);
  }
  return 0.0;
}

// The reference points into jobs, so it holds only until that vector grows.
const Job& Bench::JobOf(std::size_t entry, std::size_t text) const {
  for (const Job& j : jobs) {
    if (j.entry == entry && j.text == text) return j;
  }
  throw std::logic_error("no such job");
}

Bench PlanCheckers(const Options& o) {
  Bench b;
  // Returns the index of an entry with the same kind and dictionary, or appends a new one. With
  // growth on, the first list's lexiprobe and hash set are therefore shared with the main set and
  // not opened or probed twice. Indices are handed out because push_back may move the entries.
  auto add = [&](CheckerSetup setup) {
    for (std::size_t i = 0; i < b.entries.size(); ++i) {
      if (b.entries[i].setup.kind == setup.kind && b.entries[i].setup.dict == setup.dict) return i;
    }
    b.entries.push_back(Entry{std::move(setup), nullptr, {}, {}});
    return b.entries.size() - 1;
  };
  // The first list on the command line is the main one; ParseOptions guarantees there is one.
  b.mainList = o.lists[0].first;
  b.mainLexi = add({"lexiprobe", "lexiprobe", LexiprobeDict(o, b.mainList), o.module});
  b.mainHun = add({"hunspell", "Hunspell", o.hunspellBase + ".aff", o.hunspellBase + ".dic"});
  b.mainNu = add({"nuspell", "Nuspell", o.hunspellBase + ".aff", ""});
  b.mainAsp = add({"aspell", "Aspell", "lang:" + o.aspellLang, ""});
  b.mainHash = add({"hashset", "hash set", o.lists[0].second, ""});
  b.mainSet = {b.mainLexi, b.mainHun, b.mainNu, b.mainAsp, b.mainHash};

  if (o.growth) {
    for (const auto& [name, list] : o.lists) {
      const std::string base = o.work + "/dicts/" + name;
      // The entries go in the order GrowthRow documents, so keep the five calls below in step with
      // it.
      GrowthRow row{name, LineCount(list), {}};
      row.entries.push_back(add({"lexiprobe", "lexiprobe", LexiprobeDict(o, name), o.module}));
      row.entries.push_back(add({"hunspell", "Hunspell", base + ".aff", base + ".dic"}));
      row.entries.push_back(add({"nuspell", "Nuspell", base + ".aff", ""}));
      row.entries.push_back(add({"aspell", "Aspell", "master:" + base + ".rws", ""}));
      row.entries.push_back(add({"hashset", "hash set", list, ""}));
      b.growth.push_back(std::move(row));
    }
  }
  return b;
}

void LoadTexts(Bench& b, const Options& o) {
  for (const auto& [name, path] : o.texts) b.texts.push_back({name, path, LoadTokens(path, o.maxTokens)});
  for (const Text& t : b.texts) std::cerr << "text " << t.name << ": " << t.tokens.size() << " tokens\n";
  // A 1-byte word goes through the host path and normalisation but never
  // reaches the index; the same short word again and again finds its bucket
  // cached and stops at once.
  b.realTexts = b.texts.size();
  // Follows the first text's size, held between 1 and 200000: 50 tokens give 50, none gives 1, a
  // million gives 200000.
  const std::size_t probeLength = std::max<std::size_t>(1, std::min<std::size_t>(b.texts[0].tokens.size(), 200000));
  b.texts.push_back({"\"a\" repeated (no lookup)", "", std::vector<std::string>(probeLength, "a")});
  b.texts.push_back({"\"the\" repeated (bucket cached)", "", std::vector<std::string>(probeLength, "the")});
}

void MeasureMemory(Bench& b, const std::string& self, std::size_t maxTokens) {
  for (Entry& e : b.entries) {
    std::cerr << "memory: " << e.setup.label << " " << e.setup.dict << "\n";
    e.memory = ProbeMemory(self, e.setup, b.texts[0].path, maxTokens);
  }
}

// Only Open is timed; Close falls outside the clock.
void MeasureOpens(Bench& b, int reps) {
  for (Entry& e : b.entries) e.checker = MakeChecker(e.setup);
  for (int r = 0; r < reps; ++r) {
    std::cerr << "open repetition " << r + 1 << "/" << reps << "\n";
    for (std::size_t k = 0; k < b.entries.size(); ++k) {
      // Repetition r starts at entry r: with five entries, repetition 1 runs 1, 2, 3, 4, 0.
      Entry& e = b.entries[(k + r) % b.entries.size()];
      const Clock::time_point start = Clock::now();
      e.checker->Open();
      e.openNs.push_back(NsSince(start));
      e.checker->Close();
    }
  }
  // MeasureLookups calls CheckAll without opening anything, so the checkers must be open from here
  // on.
  for (Entry& e : b.entries) e.checker->Open();
}

void MeasureLookups(Bench& b, int reps) {
  // Skips a pair that is already scheduled, as happens when a growth row shares an entry with the
  // main set on text 0; otherwise that pair would be timed twice per repetition.
  auto addJob = [&](std::size_t entry, std::size_t text) {
    for (std::size_t i = 0; i < b.jobs.size(); ++i) {
      if (b.jobs[i].entry == entry && b.jobs[i].text == text) return i;
    }
    b.jobs.push_back(Job{entry, text, {}, {}});
    return b.jobs.size() - 1;
  };
  for (std::size_t t = 0; t < b.realTexts; ++t) {
    for (std::size_t e : b.mainSet) addJob(e, t);
  }
  // The made-up streams run only on lexiprobe and the hash set.
  for (std::size_t t = b.realTexts; t < b.texts.size(); ++t) {
    addJob(b.mainLexi, t);
    addJob(b.mainHash, t);
  }
  for (const GrowthRow& row : b.growth) {
    for (std::size_t e : row.entries) addJob(e, 0);
  }
  // The warm-up is not timed, but its result is the reference that later passes are compared with.
  for (Job& j : b.jobs) j.result = b.entries[j.entry].checker->CheckAll(b.texts[j.text].tokens);  // warm-up
  for (int r = 0; r < reps; ++r) {
    std::cerr << "lookup repetition " << r + 1 << "/" << reps << "\n";
    // With four jobs, repetition 0 runs 0, 1, 2, 3, repetition 1 runs 2, 1, 0, 3, and repetition 2
    // runs 2, 3, 0, 1.
    for (std::size_t k = 0; k < b.jobs.size(); ++k) {
      // Odd repetitions walk backwards so no checker always follows the same one.
      const std::size_t at = r % 2 ? b.jobs.size() - 1 - (k + r) % b.jobs.size() : (k + r) % b.jobs.size();
      Job& j = b.jobs[at];
      const std::vector<std::string>& tokens = b.texts[j.text].tokens;
      const Clock::time_point start = Clock::now();
      const PassResult result = b.entries[j.entry].checker->CheckAll(tokens);
      const double ns = NsSince(start);
      j.nsPerWord.push_back(tokens.empty() ? 0 : ns / static_cast<double>(tokens.size()));
      // A pass that accepts a different number of tokens than the warm-up marks the job for good.
      if (result.accepted != j.result.accepted) j.resultChanged = true;
    }
  }
  for (Entry& e : b.entries) e.checker->Close();
}

// Works from the dictionary paths, not from the checkers, so it can run after they are closed.
void ModelBuckets(Bench& b) {
  for (const Job& j : b.jobs) {
    if (b.entries[j.entry].setup.kind == "lexiprobe" && j.text < b.realTexts) {
      b.model[{j.entry, j.text}] = ModelLookups(b.entries[j.entry].setup.dict, b.texts[j.text].tokens);
    }
  }
  b.theEntriesScanned = ModelLookups(b.entries[b.mainLexi].setup.dict, {std::string("the")}).entriesScanned;
}

void MeasureCompiles(Bench& b, const Options& o) {
  if (o.cli.empty()) return;
  // Kept apart from the dicts directory, so that timed builds don't overwrite the dictionaries the
  // checkers open.
  const std::string dir = o.work + "/compile";
  for (const auto& [name, list] : o.lists) {
    if (!o.growth && name != b.mainList) continue;
    b.compiles.push_back({name, list, LineCount(list), {}, {}});
  }
  for (int r = 0; r < o.compileReps; ++r) {
    std::cerr << "compile repetition " << r + 1 << "/" << o.compileReps << "\n";
    for (CompileRow& c : b.compiles) {
      auto lexi = [&] { c.lexiNs.push_back(TimeCommand({o.cli, "build", "-o", dir + "/" + c.name + ".lpd", c.list}, "")); };
      auto asp = [&] {
        c.aspellNs.push_back(TimeCommand(
            {"aspell", "--lang=en", "--encoding=utf-8", "create", "master", dir + "/" + c.name + ".rws"}, c.list));
      };
      // Even repetitions build with lexiprobe first, odd ones with aspell, so neither always gains
      // from a list the other has just read.
      if (r % 2) { asp(); lexi(); } else { lexi(); asp(); }
    }
  }
}

// Opens one matching checker at a time, with no warm-up pass, and prints the median straight to
// stdout.
int RunOnly(const Options& o, Bench& b) {
  for (Entry& e : b.entries) {
    if (e.setup.kind != o.only) continue;
    std::unique_ptr<Checker> checker = MakeChecker(e.setup);
    checker->Open();
    for (const Text& t : b.texts) {
      std::vector<double> ns;
      for (int r = 0; r < o.reps; ++r) {
        const Clock::time_point start = Clock::now();
        checker->CheckAll(t.tokens);
        // An empty text divides by 1, not by zero.
        ns.push_back(NsSince(start) / static_cast<double>(t.tokens.empty() ? 1 : t.tokens.size()));
      }
      std::cout << e.setup.label << " " << e.setup.dict << " " << t.name << ": " << Num(Median(ns)) << " ns/word\n";
    }
    checker->Close();
  }
  return 0;
}

}  // namespace lexiprobe::bench
