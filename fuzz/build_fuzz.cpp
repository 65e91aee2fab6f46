// Any bytes as a word list (one Windows-1252 word a line): the command
// line's writer builds the dictionary, its verifier must find nothing wrong,
// and the plug-in on the fake host must find every word built in and no word
// left out, each answer also held against the reference model.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "dictfile/dictionary_file.h"
#include "dictfile/dictionary_verifier.h"
#include "dictfile/dictionary_writer.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/fake_host_probe.h"
#include "tests/support/reference_model.h"

namespace model = lexiprobe::model;
using lexiprobe::testing::FakeHostProbe;
using lexiprobe::fuzzing::Require;

namespace {

constexpr std::size_t kMostWords = 200;

// Words of 2 to 40 bytes, without control bytes, which no list can hold.
std::vector<std::string> WordsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i <= size && words.size() < kMostWords; ++i) {
    if (i == size || data[i] == '\n') {
      if (word.size() >= 2 && word.size() <= 40) words.push_back(word);
      word.clear();
    } else if (data[i] >= 0x20) {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  return words;
}

std::vector<unsigned char> ReadAll(std::FILE* file) {
  std::vector<unsigned char> bytes;
  std::rewind(file);
  unsigned char block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + n);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = WordsOf(data, size);
  lexiprobe::dictfile::DictionaryWriter writer;
  std::set<std::string> built;
  for (const std::string& word : words) {
    writer.Add(word);
    built.insert(model::Normalise(word));
  }
  writer.Finish();

  static const std::string path = "/tmp/lexiprobe-build-fuzz-" + std::to_string(::getpid()) + ".lpd";
  std::FILE* out = std::fopen(path.c_str(), "w+b");
  if (out == nullptr) Require("cannot write " + path);
  if (!writer.Write(out)) Require("the writer failed");
  std::fflush(out);
  const std::vector<unsigned char> bytes = ReadAll(out);
  std::fclose(out);
  {
    lexiprobe::dictfile::DictionaryFile file(path);
    const lexiprobe::dictfile::VerifyReport report = lexiprobe::dictfile::VerifyDictionary(file);
    if (!report.findings.empty()) Require("the verifier objects: " + report.findings.front().Text());
    if (report.words != built.size()) Require("the verifier counts another number of words");
  }
  std::remove(path.c_str());

  FakeHostProbe probe;
  Require(probe.Created());
  Require(probe.Open(bytes));
  for (const std::string& word : words) {
    bool found = false;
    Require(probe.Check(word, &found));
    if (!found) Require("a word built in is not found: " + lexiprobe::testing::Printable(word));
    // The same word one byte off, unless that too was built in.
    std::string near = word;
    near.back() = static_cast<char>(near.back() ^ 0x01);
    if (static_cast<unsigned char>(near.back()) < 0x20) continue;
    Require(probe.Check(near, &found));
    if (found != (built.count(model::Normalise(near)) != 0)) {
      Require("a word not built in is found: " + lexiprobe::testing::Printable(near));
    }
  }
  Require(probe.Finish());
  lexiprobe::fuzzing::RequireNoFakeComplaint();
  return 0;
}
