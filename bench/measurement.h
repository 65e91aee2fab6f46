#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bucket_model.h"
#include "bench/checkers.h"
#include "bench/clock.h"
#include "bench/options.h"
#include "bench/process_probes.h"

namespace lexiprobe::bench {

// Medians and ranges over the repetitions.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
inline double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
inline double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// One checker with one dictionary, and what was measured of it.
struct Entry {
  CheckerSetup setup;
  std::unique_ptr<Checker> checker;
  std::vector<double> openNs;
  MemoryFigures memory;
};

struct Text {
  std::string name;
  std::string path;  // empty for the made-up streams
  std::vector<std::string> tokens;
};

// One checker on one text: ns per word of every repetition.
struct Job {
  std::size_t entry;
  std::size_t text;
  std::vector<double> nsPerWord;
  PassResult result;
  bool resultChanged = false;
};

// Every checker built from the same list.
struct GrowthRow {
  std::string name;
  long words;
  std::vector<std::size_t> entries;  // lexiprobe, hunspell, nuspell, aspell, hashset
};

struct CompileRow {
  std::string name;
  std::string list;
  long words = 0;
  std::vector<double> lexiNs, aspellNs;
};

// Everything one run sets up and measures; the report reads only this.
struct Bench {
  std::vector<Entry> entries;
  // The main set: lexiprobe and the floor on the main list, the peers on
  // their own en_US dictionaries.
  std::string mainList;
  std::size_t mainLexi = 0, mainHun = 0, mainNu = 0, mainAsp = 0, mainHash = 0;
  std::vector<std::size_t> mainSet;
  std::vector<GrowthRow> growth;

  std::vector<Text> texts;  // the real texts, then the made-up streams
  std::size_t realTexts = 0;

  std::vector<Job> jobs;
  std::map<std::pair<std::size_t, std::size_t>, BucketStats> model;  // (entry, text)
  std::uint64_t theEntriesScanned = 0;  // the bucket-cached stream's word, from the model
  std::vector<CompileRow> compiles;

  double NsOf(std::size_t entry, std::size_t text) const;  // median ns per word
  const Job& JobOf(std::size_t entry, std::size_t text) const;
  double OpenMs(std::size_t entry) const { return Median(entries[entry].openNs) / 1e6; }
};

// The checkers for the main set and the growth rows, none opened yet.
Bench PlanCheckers(const Options& o);

// The texts' tokens, then two made-up streams that split a call's cost.
void LoadTexts(Bench& b, const Options& o);

// Each checker's memory, in a child process of its own.
void MeasureMemory(Bench& b, const std::string& self, std::size_t maxTokens);

// Every checker opened and closed once per repetition, in a rotated order;
// afterwards every checker is open.
void MeasureOpens(Bench& b, int reps);

// The main set on every text, the growth set on the main text: a warm-up
// pass, then every job once per repetition in a rotated order; afterwards
// every checker is closed.
void MeasureLookups(Bench& b, int reps);

// The bucket-cache model of every lexiprobe dictionary on the texts it checks.
void ModelBuckets(Bench& b);

// `lexiprobe build` against `aspell create master`, alternating which goes first.
void MeasureCompiles(Bench& b, const Options& o);

// One kind of checker on every text, nothing else running: for a profiler.
int RunOnly(const Options& o, Bench& b);

}  // namespace lexiprobe::bench
