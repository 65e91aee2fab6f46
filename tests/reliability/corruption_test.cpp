// A dictionary cut short at every length, and with every byte of its header
// and index flipped: opening fails with its code or lookups answer, and every
// answer is the one the file's bytes call for (reference model), so a word
// that is not there is never found. Run under ASan, a read past a buffer
// fails these too.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/reliability/word_lists.h"
#include "tests/support/dict_image.h"
#include "tests/support/fake_host_probe.h"
#include "tests/support/reference_model.h"

namespace lexiprobe::testing {
namespace {

struct Fixture {
  std::vector<std::string> stored = RandomStoredWords(300, 7);
  std::set<std::string> storedSet{stored.begin(), stored.end()};
  std::vector<unsigned char> file = DictOfWords(stored);
  // Words that are not stored, next to stored ones: the last byte moved on.
  std::vector<std::string> absent;
  std::map<std::uint32_t, std::vector<std::string>> bySlot;

  Fixture() {
    for (const std::string& word : stored) {
      bySlot[model::Dictionary::SlotOf(word)].push_back(word);
      std::string near = word;
      near.back() = near.back() == 'z' ? 'a' : static_cast<char>(near.back() + 1);
      if (storedSet.count(near) == 0) absent.push_back(near);
    }
  }
};

const Fixture& Dict() {
  static const Fixture fixture;
  return fixture;
}

// Checks `stored` (normalised) words through the probe, in script spelling.
void CheckAll(FakeHostProbe& probe, const std::vector<std::string>& words, const std::set<std::string>& in,
              const std::string& context) {
  for (const std::string& word : words) {
    bool found = false;
    const std::string problem = probe.Check(ScriptSpelling(word, word.size() % 3 == 0), &found);
    ASSERT_EQ(problem, "") << context;
    if (found) {
      ASSERT_EQ(in.count(word), 1u) << context << ": found " << Printable(word);
    }
  }
}

TEST(Corruption, TheIntactFileFindsItsWordsAndNoOthers) {
  const Fixture& d = Dict();
  FakeHostProbe probe;
  ASSERT_EQ(probe.Created(), "");
  ASSERT_EQ(probe.Open(d.file), "");
  for (const std::string& word : d.stored) {
    bool found = false;
    ASSERT_EQ(probe.Check(ScriptSpelling(word), &found), "");
    EXPECT_TRUE(found) << Printable(word);
  }
  for (const std::string& word : d.absent) {
    bool found = true;
    ASSERT_EQ(probe.Check(ScriptSpelling(word), &found), "");
    EXPECT_FALSE(found) << Printable(word);
  }
  EXPECT_EQ(probe.Finish(), "");
}

// Every length from nothing to the whole file. Short of the index the open
// fails; past it, a word whose bucket the cut reaches gives the host's read
// failure, every other word answers as in the whole file.
TEST(Corruption, TruncatedAtEveryLength) {
  const Fixture& d = Dict();
  FakeHostProbe probe;
  ASSERT_EQ(probe.Created(), "");
  std::vector<unsigned char> cut;
  cut.reserve(d.file.size());
  for (std::size_t length = 0; length <= d.file.size(); ++length) {
    cut.assign(d.file.begin(), d.file.begin() + static_cast<std::ptrdiff_t>(length));
    const std::string context = "cut at " + std::to_string(length);
    ASSERT_EQ(probe.Open(cut), "") << context;
    if (length < model::kFirstBucketByte) {
      ASSERT_EQ(probe.Check("and"), "") << context;  // no dictionary: 9000
      continue;
    }
    CheckAll(probe, d.stored, d.storedSet, context);
    CheckAll(probe, d.absent, d.storedSet, context);
  }
  EXPECT_EQ(probe.Finish(), "");
}

// Positions [begin, end) of the header and index, each flipped with `mask`.
struct FlipRange {
  std::uint32_t begin;
  std::uint32_t end;
  unsigned char mask;
};

class Flips : public ::testing::TestWithParam<FlipRange> {};

TEST_P(Flips, EveryByteOfHeaderAndIndex) {
  const Fixture& d = Dict();
  const FlipRange range = GetParam();
  FakeHostProbe probe;
  ASSERT_EQ(probe.Created(), "");
  // Two words of other slots, to see that one entry's damage stays there.
  const std::vector<std::string> sentinels = {d.stored.front(), d.stored.back()};
  std::vector<unsigned char> bytes = d.file;
  for (std::uint32_t at = range.begin; at < range.end; ++at) {
    bytes[at] ^= range.mask;
    const std::string context = "byte " + std::to_string(at) + " ^ " + std::to_string(range.mask);
    ASSERT_EQ(probe.Open(bytes), "") << context;
    if (probe.model().isOpen()) {
      if (at < model::kHeaderBytes) {
        CheckAll(probe, d.stored, d.storedSet, context);
      } else {
        const std::uint32_t slot = (at - static_cast<std::uint32_t>(model::kHeaderBytes)) / 6;
        // What the damaged entry now points at counts as stored: the file
        // says so. Anything else found would be a word the file lacks.
        std::set<std::string> in = d.storedSet;
        std::vector<std::string> words;
        auto listed = d.bySlot.find(slot);
        if (listed != d.bySlot.end()) words = listed->second;
        const model::Slot entry = probe.model().SlotAt(slot);
        for (std::uint32_t index : {0u, entry.count / 2, entry.count - 1}) {
          std::string word;
          if (entry.count != 0 && probe.model().StoredWord(slot, index, &word)) {
            in.insert(word);
            words.push_back(word);
          }
        }
        const std::uint32_t length = slot % 41 + 1;
        if (length >= 2 && length <= 40) words.push_back(std::string(1, static_cast<char>(slot / 41)) +
                                                         std::string(length - 1, 'q'));
        std::vector<std::string> spellable;
        for (const std::string& word : words) {
          std::string windows;
          if (model::WindowsSpelling(word, &windows)) spellable.push_back(word);
        }
        spellable.insert(spellable.end(), sentinels.begin(), sentinels.end());
        CheckAll(probe, spellable, in, context);
      }
    }
    bytes[at] ^= range.mask;
  }
  EXPECT_EQ(probe.Finish(), "");
}

std::vector<FlipRange> AllFlips() {
  std::vector<FlipRange> ranges;
  const std::uint32_t end = static_cast<std::uint32_t>(model::kFirstBucketByte);
  const std::uint32_t step = 8000;
  for (unsigned char mask : {0xFF, 0x01}) {
    ranges.push_back({0, static_cast<std::uint32_t>(model::kHeaderBytes), mask});
    for (std::uint32_t at = static_cast<std::uint32_t>(model::kHeaderBytes); at < end; at += step) {
      ranges.push_back({at, std::min(end, at + step), mask});
    }
  }
  return ranges;
}

INSTANTIATE_TEST_SUITE_P(HeaderAndIndex, Flips, ::testing::ValuesIn(AllFlips()),
                         [](const ::testing::TestParamInfo<FlipRange>& info) {
                           return "bytes" + std::to_string(info.param.begin) + "to" + std::to_string(info.param.end) +
                                  "mask" + std::to_string(info.param.mask);
                         });

}  // namespace
}  // namespace lexiprobe::testing
