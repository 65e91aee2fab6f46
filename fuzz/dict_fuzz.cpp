// Any bytes as a dictionary file, opened through the recording fake host and
// checked with words the input itself names, every answer held against the
// reference model. Header bytes 0 to 127 are never examined by the plug-in,
// so they carry the words to check (split at line feeds); the bucket of each
// such word supplies more, spelled back from what the file stores there.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tests/support/fake_host_probe.h"
#include "tests/support/reference_model.h"

using lexiprobe::testing::FakeHostProbe;
using lexiprobe::fuzzing::Require;
namespace model = lexiprobe::model;

namespace {

constexpr std::size_t kWordBytes = 128;
constexpr std::size_t kMostChecks = 96;

std::vector<std::string> WordsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  std::string word;
  const std::size_t end = size < kWordBytes ? size : kWordBytes;
  for (std::size_t i = 0; i < end; ++i) {
    if (data[i] == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Words the bucket of `word`'s slot holds, in a script's spelling, and their
// neighbours one byte up and down.
void AddStoredWords(const model::Dictionary& dict, const std::string& word, std::vector<std::string>* out) {
  const std::string normalised = model::Normalise(word);
  if (normalised.size() < 2 || normalised.size() > 40) return;
  const std::uint32_t slot = model::Dictionary::SlotOf(normalised);
  const std::uint32_t count = dict.SlotAt(slot).count;
  if (count == 0) return;
  for (std::uint32_t index : {0u, count / 2, count - 1, static_cast<std::uint32_t>(word.size() * 7919u % count)}) {
    std::string stored;
    if (!dict.StoredWord(slot, index, &stored)) continue;
    for (int delta : {0, 1, -1}) {
      std::string near = stored;
      near.back() = static_cast<char>(static_cast<unsigned char>(near.back()) + delta);
      std::string spelled;
      if (model::WindowsSpelling(near, &spelled)) out->push_back(spelled);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> file(data, data + size);
  std::vector<std::string> words = WordsOf(data, size);
  {
    FakeHostProbe probe;
    Require(probe.Created());
    Require(probe.Open(file));
    if (probe.model().isOpen()) {
      const std::size_t given = words.size();
      for (std::size_t i = 0; i < given; ++i) AddStoredWords(probe.model(), words[i], &words);
    }
    if (words.size() > kMostChecks) words.resize(kMostChecks);
    for (const std::string& word : words) Require(probe.Check(word));

    // Opening again starts with nothing cached; closing leaves no dictionary.
    Require(probe.Open(file));
    if (!words.empty()) Require(probe.Check(words.back()));
    Require(probe.Close());
    Require(probe.Check(words.empty() ? std::string("and") : words.front()));
    Require(probe.Finish());
  }
  lexiprobe::fuzzing::RequireNoFakeComplaint();
  return 0;
}
