// The language server's speed and memory on a large document, in-process:
// each message goes through Server::Handle as the program hands it over
// (JSON parsed, checked, diagnostics built and serialised), without the pipe.
//   lexiprobe_lsp_bench --text FILE [--language ID] [--bytes N] [--edits N] [--reps N]
// The document is FILE repeated up to N bytes (default 1 MB). Reported: the
// first diagnostics of a fresh server (dictionaries opened, no verdict kept)
// and of the same document opened again; the time from an edit's didChange
// to its diagnostics, over a long session of edits that keeps the
// document's size (a word typed, then taken out again; lines split and
// joined); resident memory through that session.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/clock.h"
#include "lsp/server.h"

using lexiprobe::bench::Clock;
using lexiprobe::bench::NsSince;
using nlohmann::json;

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string Message(const char* method, const json& params, int id = 0) {
  json message = {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
  if (id > 0) message["id"] = id;
  return message.dump();
}

json Range(std::size_t line, std::size_t from, std::size_t to) {
  return {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}};
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

struct Published {
  std::size_t messages = 0;
  std::size_t bytes = 0;
  std::size_t diagnostics = 0;
};

struct BenchOptions {
  std::string textPath;
  std::string language = "plaintext";
  std::size_t bytes = 1 << 20;
  int edits = 20000;
  int reps = 5;
};

BenchOptions ParseBenchOptions(int argc, char** argv) {
  BenchOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--text") options.textPath = argv[i + 1];
    if (option == "--language") options.language = argv[i + 1];
    if (option == "--bytes") options.bytes = std::stoul(argv[i + 1]);
    if (option == "--edits") options.edits = std::stoi(argv[i + 1]);
    if (option == "--reps") options.reps = std::stoi(argv[i + 1]);
  }
  return options;
}

// The i-th edit of the session, in fours that leave the document as it
// was; `line` is where the pair of edits happens.
json EditChange(int i, std::mt19937& random, std::size_t lines, std::size_t& line) {
  switch (i % 4) {
    case 0:  // a misspelled word typed at a line's start...
      line = random() % lines;
      return {{"range", Range(line, 0, 0)}, {"text", "wrold "}};
    case 1:  // ...and taken out again
      return {{"range", Range(line, 0, 6)}, {"text", ""}};
    case 2:  // a line split...
      line = random() % lines;
      return {{"range", Range(line, 0, 0)}, {"text", "\n"}};
    default:  // ...and joined again
      return {
          {"range", {{"start", {{"line", line}, {"character", 0}}}, {"end", {{"line", line + 1}, {"character", 0}}}}},
          {"text", ""}};
  }
}

struct EditRun {
  long startKb = 0;                        // resident memory before the first edit
  std::vector<double> times;               // each edit's, in ms
  std::vector<double> inLine, lineBreaks;  // the same, by kind of edit
  std::vector<long> resident;              // every tenth of the session
};

// A long session of edits on the document the server has open, timed.
EditRun RunEdits(lexiprobe::lsp::Server& server, std::size_t lines, int edits) {
  EditRun run;
  run.startKb = ResidentKb();
  std::mt19937 random(1);
  std::size_t line = 0;
  int version = 1;
  for (int i = 0; i < edits; ++i) {
    const json change = EditChange(i, random, lines, line);
    const std::string message = Message(
        "textDocument/didChange",
        {{"textDocument", {{"uri", "file:///bench/a.txt"}, {"version", ++version}}}, {"contentChanges", {change}}});
    const Clock::time_point start = Clock::now();
    server.Handle(message);
    run.times.push_back(NsSince(start) / 1e6);
    (i % 4 < 2 ? run.inLine : run.lineBreaks).push_back(run.times.back());
    if ((i + 1) % (edits / 10 > 0 ? edits / 10 : 1) == 0) run.resident.push_back(ResidentKb());
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const BenchOptions bench = ParseBenchOptions(argc, argv);
  const std::string& textPath = bench.textPath;
  const std::string& language = bench.language;
  const std::size_t bytes = bench.bytes;
  const int edits = bench.edits, reps = bench.reps;
  std::ifstream in(textPath, std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  if (textPath.empty() || source.str().empty()) {
    std::fprintf(stderr, "usage: lexiprobe_lsp_bench --text FILE [--language ID] [--bytes N] [--edits N]\n");
    return 2;
  }
  std::string text;
  while (text.size() < bytes) text += source.str();
  text.resize(text.rfind('\n', bytes) + 1);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));

  lexiprobe::checking::CheckingSession::Options options;
  options.dictionaries = {"en_US"};
  Published published;
  bool count = true;  // diagnostics counted for the opens; edits only keep the size
  const auto send = [&](const std::string& body) {
    ++published.messages;
    published.bytes = body.size();
    if (count && body.find("publishDiagnostics") != std::string::npos) {
      published.diagnostics = static_cast<std::size_t>(std::count(body.begin(), body.end(), '{')) / 5;
    }
  };
  const std::string initialize = Message("initialize", {{"capabilities", json::object()}}, 1);
  const auto open = [&](const std::string& uri) {
    return Message("textDocument/didOpen",
                   {{"textDocument", {{"uri", uri}, {"languageId", language}, {"version", 1}, {"text", text}}}});
  };

  // First diagnostics: a fresh server each time, then the same document again.
  std::vector<double> cold, warm;
  for (int rep = 0; rep < reps; ++rep) {
    lexiprobe::lsp::Server server(options, send);
    server.Handle(initialize);
    const std::string first = open("file:///bench/a.txt");
    Clock::time_point start = Clock::now();
    server.Handle(first);
    cold.push_back(NsSince(start) / 1e6);
    const std::string second = open("file:///bench/b.txt");
    start = Clock::now();
    server.Handle(second);
    warm.push_back(NsSince(start) / 1e6);
  }
  const std::size_t diagnostics = published.diagnostics;
  const std::size_t publishedBytes = published.bytes;
  count = false;

  // A long session of edits on one document.
  lexiprobe::lsp::Server server(options, send);
  server.Handle(initialize);
  server.Handle(open("file:///bench/a.txt"));
  const EditRun run = RunEdits(server, lines, edits);
  const long startKb = run.startKb;
  const std::vector<double>& times = run.times;
  const std::vector<double>& inLine = run.inLine;
  const std::vector<double>& lineBreaks = run.lineBreaks;
  const std::vector<long>& resident = run.resident;

  std::printf("document: %zu bytes, %zu lines, languageId %s, %zu diagnostics (%zu bytes of JSON)\n", text.size(),
              lines, language.c_str(), diagnostics, publishedBytes);
  std::printf("first diagnostics, fresh server (ms): median %.1f, range %.1f-%.1f over %d\n", Percentile(cold, 0.5),
              Percentile(cold, 0), Percentile(cold, 1), reps);
  std::printf("first diagnostics, same server, second document (ms): median %.1f, range %.1f-%.1f\n",
              Percentile(warm, 0.5), Percentile(warm, 0), Percentile(warm, 1));
  std::printf("edit to diagnostics over %d edits (ms): median %.2f, p90 %.2f, p99 %.2f, max %.2f\n", edits,
              Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 0.99), Percentile(times, 1));
  std::printf("  within a line: median %.2f, max %.2f; a line split or joined: median %.2f, max %.2f\n",
              Percentile(inLine, 0.5), Percentile(inLine, 1), Percentile(lineBreaks, 0.5), Percentile(lineBreaks, 1));
  std::printf("resident memory (KB): %ld after opening; every tenth of the session:", startKb);
  for (long kb : resident) std::printf(" %ld", kb);
  std::printf("\n");
  return 0;
}
