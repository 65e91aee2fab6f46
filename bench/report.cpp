/*
 * Turns the finished measurements in a Bench into Markdown tables, and into plain rows for the
 * growth plot. Report joins the sections; each one reads the Bench through a const reference and
 * builds its own string, so they share no mutable state and can be called on their own. Checkers
 * and texts are addressed by index: mainLexi is the baseline of the per-text ratios, and text 0 is
 * the main text, so texts[0] has to exist. The compile and growth sections return an empty string
 * when they have no rows, which lets Report append them without a test.
 */
#include "bench/report.h"

#include <sstream>
#include <vector>

#include "bench/number_format.h"

namespace lexiprobe::bench {

namespace {

// A negative count is the mark of a failed memory probe and prints as n/a; zero is a real figure.
// For example, 2048 bytes is passed to Grouped as 2.
std::string MemKiB(long bytes) { return bytes < 0 ? std::string("n/a") : Grouped(static_cast<double>(bytes) / 1024); }

// An empty whole gives 0 instead of a division by zero; 45 of 60 gives 75.
double Percent(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// A goal: the target, as shown and as a number, and the ratio measured.
struct Goal {
  std::string what;
  // Only shown, never parsed: the number in this text and the one in bound have to be changed
  // together.
  std::string target;
  double bound;
  bool atMost;                  // met when the ratio is at most the bound; otherwise at least
  double measured = 0;          // 0: not measured
  // Printed in place of the ratio when measured is not above 0, with unmeasuredVerdict in the last
  // column.
  std::string unmeasured = "n/a";
  std::string unmeasuredVerdict = "**not met**";
};

// The goals of the main text and list, with what was measured of each.
std::vector<Goal> Goals(const Bench& b) {
  const double lexi = b.NsOf(b.mainLexi, 0);
  const double hun = b.NsOf(b.mainHun, 0);
  double fastest = 0;
  std::string fastestName;
  // Finds the peer with the lowest time per word on the main text. A fastest of 0 means that none
  // has been taken yet, so the first peer is accepted whatever its time.
  for (std::size_t p : {b.mainHun, b.mainNu, b.mainAsp}) {
    const double ns = b.NsOf(p, 0);
    if (fastest == 0 || ns < fastest) {
      fastest = ns;
      fastestName = b.entries[p].setup.label;
    }
  }
  const long lexiMem = b.entries[b.mainLexi].memory.openBytes;
  const long hunMem = b.entries[b.mainHun].memory.openBytes;

  // The assignments below fill in measured by position, so reordering or inserting a goal here
  // means renumbering them too.
  std::vector<Goal> goals = {
      {"lookup words/s vs Hunspell", "≥ 5×", 5, false},
      {"lookup words/s vs fastest peer (" + fastestName + ")", "≥ 1.5×", 1.5, false},
      {"lookup time vs hash-set floor", "≤ 2.5×", 2.5, true},
      {"open time vs Hunspell", "≥ 50× shorter", 50, false},
      {"memory per open dictionary vs Hunspell", "≥ 20× smaller", 20, false},
      {"`lexiprobe build` vs `aspell create master`", "≥ 1×", 1, false},
  };
  // For the "at least" goals the peer's time is divided by lexiprobe's, so larger is better: 300
  // ns against 50 ns gives 6, which meets a bound of 5.
  goals[0].measured = hun / lexi;
  goals[1].measured = fastest / lexi;
  // Turned round compared with the goals above, because the hash set is a floor to stay near: 50
  // ns against 25 ns gives 2, within the limit of 2.5.
  goals[2].measured = lexi / b.NsOf(b.mainHash, 0);
  goals[3].measured = b.OpenMs(b.mainHun) / b.OpenMs(b.mainLexi);
  // A failed probe leaves -1, and dividing by or with it would give a meaningless ratio. The 0
  // used instead makes the goal show as n/a.
  goals[4].measured = lexiMem > 0 && hunMem >= 0 ? static_cast<double>(hunMem) / static_cast<double>(lexiMem) : 0;
  if (!b.compiles.empty()) {
    // Only the first compile row counts towards the goal; CompileTable shows the others.
    goals[5].measured = Median(b.compiles[0].aspellNs) / Median(b.compiles[0].lexiNs);
  } else {
    goals[5].unmeasured = "not measured (no `lexiprobe` program)";
    // An empty verdict leaves the last column blank, so a comparison that was not run is not
    // reported as a missed goal.
    goals[5].unmeasuredVerdict = "";
  }
  return goals;
}

}  // namespace

std::string Preamble(const Bench& b, const Options& o) {
  std::ostringstream md;
  if (!o.note.empty()) md << o.note << "\n\n";
  md << "Medians of " << o.reps << " interleaved repetitions (lookups), " << o.openReps << " (opens)";
  if (!b.compiles.empty()) md << " and " << o.compileReps << " (compiles)";
  md << "; the range over the repetitions is in brackets. Memory: resident memory a fresh process gains by "
        "opening the dictionary; after one pass over the " << b.texts[0].name << " stream, and the part of that "
        "which is file pages mapped from the dictionary (shared with the page cache), in brackets.\n\n";
  return md.str();
}

// Builds one row for each checker in mainSet on text t. Times and accepted counts come from the
// job of that checker and text, while open time and memory belong to the checker and so repeat
// from one text's table to the next.
std::string TextTable(const Bench& b, std::size_t t) {
  std::ostringstream md;
  const Text& text = b.texts[t];
  const std::size_t tokens = text.tokens.size();
  const double lexiNs = b.NsOf(b.mainLexi, t);
  const Entry& lexi = b.entries[b.mainLexi];
  md << "### " << text.name << ": " << Grouped(static_cast<double>(tokens)) << " tokens\n\n";
  md << "| checker | dictionary | ns/word | words/s | open ms | memory KiB | accepted | lexiprobe speed × | lexiprobe open × | lexiprobe memory × |\n";
  md << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (std::size_t e : b.mainSet) {
    const Job& j = b.JobOf(e, t);
    const Entry& en = b.entries[e];
    const double ns = Median(j.nsPerWord);
    // lexiprobe and the hash set are labelled with the main word list, the other checkers with
    // en_US.
    const std::string dictName = en.setup.kind == "lexiprobe" || en.setup.kind == "hashset" ? b.mainList : "en_US";
    // Words per second is derived from the median, not measured separately: 50 ns per word gives
    // 1e9 / 50 = 20,000,000. A median of 0 shows 0 instead of dividing by it.
    md << "| " << en.setup.label << " | " << dictName << " | " << Num(ns) << " (" << Num(Min(j.nsPerWord)) << "–"
       << Num(Max(j.nsPerWord)) << ") | " << Grouped(ns > 0 ? 1e9 / ns : 0) << " | " << Num(b.OpenMs(e)) << " | "
       << MemKiB(en.memory.openBytes) << " (" << MemKiB(en.memory.afterPass) << "; " << MemKiB(en.memory.afterPassFile)
       << " mapped) | " << Fixed(Percent(j.result.accepted, tokens), 2) << "% | ";
    // The baseline would only be compared with itself, so its ratio cells hold dashes.
    if (e == b.mainLexi) {
      md << "— | — | — |\n";
    } else {
      // 0 stands for "no ratio": it results when either probe failed or when a checker's figure is
      // 0, and it prints as n/a below.
      const double memRatio = lexi.memory.openBytes > 0 && en.memory.openBytes >= 0
                                  ? static_cast<double>(en.memory.openBytes) / static_cast<double>(lexi.memory.openBytes)
                                  : 0;
      md << Ratio(ns / lexiNs) << " | " << Ratio(b.OpenMs(e) / b.OpenMs(b.mainLexi)) << " | "
         << (memRatio > 0 ? Ratio(memRatio) : std::string("n/a")) << " |\n";
    }
  }
  md << "\nlexiprobe gave no answer (1-byte words, or words over 40 bytes) for "
     << Fixed(Percent(b.JobOf(b.mainLexi, t).result.noAnswer, tokens), 2)
     << "% of the tokens; they count as not accepted. The ratio columns are the peer's figure over lexiprobe's "
        "(above 1: lexiprobe is faster, opens sooner, holds less).\n\n";
  return md.str();
}

std::string GoalsTable(const Bench& b) {
  std::ostringstream md;
  md << "### Goals (" << b.texts[0].name << ", " << b.mainList << ")\n\n";
  md << "| goal | target | measured | |\n|---|---:|---:|---|\n";
  for (const Goal& g : Goals(b)) {
    md << "| " << g.what << " | " << g.target << " | ";
    // A NaN ratio, as from 0 / 0, also fails this test and takes the unmeasured branch.
    if (g.measured > 0) {
      // Both directions include the bound itself, so a ratio of exactly 5 meets a goal of at least
      // 5.
      const bool met = g.atMost ? g.measured <= g.bound : g.measured >= g.bound;
      md << Ratio(g.measured) << " | " << (met ? "met" : "**not met**") << " |\n";
    } else {
      md << g.unmeasured << " |" << (g.unmeasuredVerdict.empty() ? "" : " " + g.unmeasuredVerdict) << " |\n";
    }
  }
  md << "\n";
  return md.str();
}

std::string BucketModelTable(const Bench& b) {
  std::ostringstream md;
  md << "### lexiprobe lookups: bucket cache model\n\n";
  md << "| text | dictionary | words | file KiB | largest bucket B | lookups | cache hits | reads/lookup | bytes copied/lookup | entries scanned/lookup | bytes scanned/lookup | bytes compared/lookup | entries compared/lookup | model agrees |\n";
  md << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  // Each key is a pair of indices, the checker's entry first and the text second; the same pair
  // finds the job whose accepted count is compared.
  for (const auto& [key, s] : b.model) {
    const Entry& en = b.entries[key.first];
    // Keeps what follows the last slash. Without a slash find_last_of returns npos, and npos + 1
    // wraps to 0, so the whole name is kept.
    const std::string dictName = en.setup.dict.substr(en.setup.dict.find_last_of('/') + 1);
    // The divisor of the per-lookup columns; 1 replaces a count of zero so that none of them
    // divides by zero.
    const double n = s.lookups ? static_cast<double>(s.lookups) : 1;
    const bool agrees = s.found == b.JobOf(key.first, key.second).result.accepted;
    // A lookup that needs no read is a cache hit, so 50 reads in 1000 lookups give 100 * (1 -
    // 0.05) = 95.0%. The cells must stay in the order of the header above.
    md << "| " << b.texts[key.second].name << " | " << dictName << " | " << Grouped(static_cast<double>(s.dictWords)) << " | "
       << Grouped(static_cast<double>(s.fileBytes) / 1024) << " | " << Grouped(s.maxBucketSize) << " | "
       << Grouped(static_cast<double>(s.lookups)) << " | " << Fixed(100.0 * (1 - static_cast<double>(s.reads) / n), 1)
       << "% | " << Num(static_cast<double>(s.reads) / n) << " | " << Num(static_cast<double>(s.bytesCopied) / n) << " | "
       << Num(static_cast<double>(s.entriesScanned) / n) << " | " << Num(static_cast<double>(s.bytesScanned) / n) << " | "
       << Num(static_cast<double>(s.bytesCompared) / n) << " | " << Num(static_cast<double>(s.entriesCompared) / n) << " | "
       << (agrees ? "yes" : "**no**") << " |\n";
  }
  md << "\nEntries and bytes scanned: what an in-order scan of the bucket passes (entries times the tail length); "
        "bytes compared: what its byte-by-byte comparison really looks at. Entries compared: what the lookup "
        "compares, halving a bucket it has found in order and scanning any other. \"Model agrees\": the model "
        "finds exactly the words the module accepted.\n\n";
  return md.str();
}

std::string CallCostTable(const Bench& b) {
  std::ostringstream md;
  const std::string& main = b.texts[0].name;
  md << "### Where a call's time goes (" << b.mainList << ")\n\n| stream | lexiprobe ns/word | hash set ns/word |\n|---|---:|---:|\n";
  // Texts from realTexts onwards are special streams that get no table of their own in Report. The
  // note below speaks of the first and second row, so it relies on the order in which these
  // streams were added.
  for (std::size_t t = b.realTexts; t < b.texts.size(); ++t) {
    md << "| " << b.texts[t].name << " | " << Num(b.NsOf(b.mainLexi, t)) << " | " << Num(b.NsOf(b.mainHash, t)) << " |\n";
  }
  // The main text comes last, as the total that the note splits into its parts.
  md << "| " << main << " | " << Num(b.NsOf(b.mainLexi, 0)) << " | " << Num(b.NsOf(b.mainHash, 0)) << " |\n";
  md << "\nThe first row is the host path alone (the word written into the host value the instance keeps, `Call`, "
        "the copy and normalisation of the word); the second adds the index and the search of a bucket that is "
        "already cached (\"the\": " << Grouped(static_cast<double>(b.theStats.entriesCompared)) << " entries compared, "
        "where an in-order scan passes " << Grouped(static_cast<double>(b.theStats.entriesScanned)) << "); the rest of "
        "the " << main << " figure is bucket copies and searches.\n\n";
  return md.str();
}

// Gives the median and range for each list, converted from nanoseconds to milliseconds. The last
// column is aspell's median over lexiprobe's, so 300 ms against 100 ms gives 3.
std::string CompileTable(const Bench& b) {
  if (b.compiles.empty()) return {};
  std::ostringstream md;
  md << "### Compiling a dictionary\n\n| list | words | `lexiprobe build` ms | `aspell create master` ms | aspell ÷ lexiprobe |\n|---|---:|---:|---:|---:|\n";
  for (const CompileRow& c : b.compiles) {
    const double l = Median(c.lexiNs) / 1e6, a = Median(c.aspellNs) / 1e6;
    md << "| " << c.name << " | " << Grouped(static_cast<double>(c.words)) << " | " << Num(l) << " ("
       << Num(Min(c.lexiNs) / 1e6) << "–" << Num(Max(c.lexiNs) / 1e6) << ") | " << Num(a) << " ("
       << Num(Min(c.aspellNs) / 1e6) << "–" << Num(Max(c.aspellNs) / 1e6) << ") | " << Ratio(a / l) << " |\n";
  }
  md << "\n";
  return md.str();
}

std::string GrowthTable(const Bench& b) {
  if (b.growth.empty()) return {};
  std::ostringstream md;
  md << "### Growth (" << b.texts[0].name << "; every checker built from the same list)\n\n";
  md << "| list | words | lexiprobe ns/word | Hunspell | Nuspell | Aspell | hash set | lexiprobe open ms | Hunspell | Nuspell | Aspell | hash set | lexiprobe memory KiB | Hunspell | Nuspell | Aspell | hash set |\n";
  md << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const GrowthRow& row : b.growth) {
    md << "| " << row.name << " | " << Grouped(static_cast<double>(row.words));
    // The headings are fixed text, so row.entries must hold lexiprobe, Hunspell, Nuspell, Aspell
    // and the hash set in that order. The three loops each add five cells, which with the name and
    // word count make the 17 columns.
    for (std::size_t e : row.entries) md << " | " << Num(b.NsOf(e, 0));
    for (std::size_t e : row.entries) md << " | " << Num(b.OpenMs(e));
    for (std::size_t e : row.entries) md << " | " << MemKiB(b.entries[e].memory.openBytes);
    md << " |\n";
  }
  md << "\nHunspell and Nuspell here read a `.dic` of the plain list with an `.aff` that only sets UTF-8 "
        "(no affixes), Aspell a master dictionary made by `aspell create master` from the list, lexiprobe "
        "a dictionary built from the list.\n\n";
  return md.str();
}

std::string StabilityWarning(const Bench& b) {
  // One changed job is enough, so the warning appears at most once and does not say which checker
  // it was.
  for (const Job& j : b.jobs) {
    if (j.resultChanged) return "**Warning:** some checker accepted a different number of words in different repetitions.\n\n";
  }
  return {};
}

std::string Report(const Bench& b, const Options& o) {
  std::string md = Preamble(b, o);
  // Stops at realTexts; the streams after it appear only in CallCostTable.
  for (std::size_t t = 0; t < b.realTexts; ++t) md += TextTable(b, t);
  md += GoalsTable(b);
  md += BucketModelTable(b);
  md += CallCostTable(b);
  md += CompileTable(b);
  md += GrowthTable(b);
  md += StabilityWarning(b);
  return md;
}

// Writes the growth figures as space-separated numbers without the grouping or ranges of the
// tables, so that a plotting program can read them. Times use the stream's default six significant
// digits, and the columns depend on the same order of row.entries as GrowthTable.
std::string GrowthData(const Bench& b) {
  if (b.growth.empty()) return {};
  std::ostringstream dat;
  dat << "# words lexiprobe hunspell nuspell aspell hashset (ns/word), then open ms in the same order\n";
  for (const GrowthRow& row : b.growth) {
    dat << row.words;
    for (std::size_t e : row.entries) dat << " " << b.NsOf(e, 0);
    for (std::size_t e : row.entries) dat << " " << b.OpenMs(e);
    dat << "\n";
  }
  return dat.str();
}

}  // namespace lexiprobe::bench
