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

}  // namespace

int main(int argc, char** argv) {
  std::string textPath, language = "plaintext";
  std::size_t bytes = 1 << 20;
  int edits = 20000, reps = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--text") textPath = argv[i + 1];
    if (option == "--language") language = argv[i + 1];
    if (option == "--bytes") bytes = std::stoul(argv[i + 1]);
    if (option == "--edits") edits = std::stoi(argv[i + 1]);
    if (option == "--reps") reps = std::stoi(argv[i + 1]);
  }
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
  const long startKb = ResidentKb();
  std::mt19937 random(1);
  std::vector<double> times, inLine, lineBreaks;
  std::vector<long> resident;
  std::size_t line = 0;
  int version = 1;
  for (int i = 0; i < edits; ++i) {
    json change;
    switch (i % 4) {
      case 0:  // a misspelled word typed at a line's start...
        line = random() % lines;
        change = {{"range", Range(line, 0, 0)}, {"text", "wrold "}};
        break;
      case 1:  // ...and taken out again
        change = {{"range", Range(line, 0, 6)}, {"text", ""}};
        break;
      case 2:  // a line split...
        line = random() % lines;
        change = {{"range", Range(line, 0, 0)}, {"text", "\n"}};
        break;
      default:  // ...and joined again
        change = {
            {"range", {{"start", {{"line", line}, {"character", 0}}}, {"end", {{"line", line + 1}, {"character", 0}}}}},
            {"text", ""}};
        break;
    }
    const std::string message = Message(
        "textDocument/didChange",
        {{"textDocument", {{"uri", "file:///bench/a.txt"}, {"version", ++version}}}, {"contentChanges", {change}}});
    const Clock::time_point start = Clock::now();
    server.Handle(message);
    times.push_back(NsSince(start) / 1e6);
    (i % 4 < 2 ? inLine : lineBreaks).push_back(times.back());
    if ((i + 1) % (edits / 10 > 0 ? edits / 10 : 1) == 0) resident.push_back(ResidentKb());
  }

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
