// The lookup halves buckets it has found in order and scans the others; held
// here to the plain in-order scan of the reference model, answer for answer
// and stream call for stream call, on buckets of every tail length and of
// every shape a file may give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dictformat/layout.h"
#include "plugin/dict/sorted_marks.h"
#include "tests/support/dict_image.h"
#include "tests/support/fake_host_probe.h"
#include "tests/support/reference_model.h"

namespace lexiprobe::testing {
namespace {

bool ByteBelow(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

enum class Shape {
  kSorted,            // in order, with equal neighbours
  kUnsorted,          // tails as they come
  kShuffled,          // an ordered bucket shuffled
  kFirstPairSwapped,  // in order but for its first two tails
  kLastPairSwapped,   // in order but for its last two tails
  kOrderedThenNot,    // in order for its first half only
  kCountShort,        // the index counts only the first half of an ordered bucket
  kSharedOffset,      // another row's slot at the sorted bucket's offset, counting fewer
  kCutShort,          // the file ends inside the bucket (the last in the file)
};
constexpr Shape kShapes[] = {Shape::kSorted,          Shape::kUnsorted,       Shape::kShuffled,
                             Shape::kFirstPairSwapped, Shape::kLastPairSwapped, Shape::kOrderedThenNot,
                             Shape::kCountShort,       Shape::kSharedOffset,   Shape::kCutShort};

// Stored bytes from a few letters, so that buckets hold equal tails and long
// shared prefixes; é (0x8E) sorts above every ASCII byte.
std::string RandomTail(std::mt19937& random, std::uint32_t length, const std::string& prefix) {
  static const std::string letters = "abcz\x8E";
  std::string tail = prefix.substr(0, length);
  while (tail.size() < length) tail += letters[random() % letters.size()];
  return tail;
}

struct Slot {
  Shape shape;
  unsigned char firstByte;
  std::vector<std::string> tails;  // as the index counts them, in file order
};

struct Dictionary {
  std::vector<unsigned char> file;
  std::vector<Slot> slots;
};

// One slot of each shape, all of words `length` bytes long, each in its own row.
Dictionary MakeDictionary(std::mt19937& random, std::uint32_t length, std::uint32_t count) {
  const std::uint32_t tailLength = length - 1;
  Dictionary d;
  std::vector<SlotImage> images;
  unsigned char firstByte = 'a';
  std::uint32_t sortedCount = 0;
  for (Shape shape : kShapes) {
    std::string prefix = RandomTail(random, tailLength, "");
    prefix.resize(random() % (tailLength + 1));
    std::vector<std::string> tails(count);
    for (std::string& t : tails) t = RandomTail(random, tailLength, prefix);
    if (shape != Shape::kUnsorted) std::sort(tails.begin(), tails.end(), ByteBelow);
    std::vector<std::string> counted = tails;
    std::int32_t wordCount = -1;
    switch (shape) {
      case Shape::kShuffled: std::shuffle(tails.begin(), tails.end(), random); break;
      case Shape::kFirstPairSwapped: if (count >= 2) std::swap(tails[0], tails[1]); break;
      case Shape::kLastPairSwapped: if (count >= 2) std::swap(tails[count - 2], tails[count - 1]); break;
      case Shape::kOrderedThenNot: std::shuffle(tails.begin() + count / 2, tails.end(), random); break;
      case Shape::kCountShort: wordCount = static_cast<std::int32_t>(count / 2); break;
      default: break;
    }
    if (shape != Shape::kCountShort) counted = tails;
    if (wordCount >= 0) counted.resize(static_cast<std::size_t>(wordCount));
    if (shape == Shape::kSorted) sortedCount = count;
    if (shape == Shape::kSharedOffset) {
      // At the first bucket (the sorted one), which lies right after the index.
      counted = d.slots[0].tails;
      counted.resize(sortedCount / 2);
      images.push_back(SlotImage{firstByte, length, sortedCount == 0 ? 0 : kBucketsOffset, {},
                                 static_cast<std::int32_t>(counted.size())});
    } else {
      images.push_back(SlotImage{firstByte, length, kAutoOffset, tails, wordCount});
    }
    d.slots.push_back(Slot{shape, firstByte, counted});
    ++firstByte;
  }
  d.file = DictImage(images);
  if (count > 0) d.file.resize(d.file.size() - 1);  // cuts the last bucket
  return d;
}

// The words to look up in a slot: each of its tails, each one byte off, and
// tails below and above every stored one.
std::vector<std::string> Probes(std::mt19937& random, const Slot& slot, std::uint32_t tailLength) {
  std::vector<std::string> tails = slot.tails;
  tails.push_back(std::string(tailLength, 'a'));
  tails.push_back(std::string(tailLength, '\x8E'));
  for (const std::string& t : slot.tails) {
    std::string off = t;
    const std::uint32_t at = random() % tailLength;
    off[at] = off[at] == 'a' ? 'b' : 'a';
    tails.push_back(off);
  }
  std::vector<std::string> words;
  for (const std::string& t : tails) {
    std::string windows;
    model::WindowsSpelling(std::string(1, static_cast<char>(slot.firstByte)) + t, &windows);
    words.push_back(windows);
  }
  return words;
}

bool InOrder(const std::vector<std::string>& tails) {
  return std::is_sorted(tails.begin(), tails.end(), ByteBelow);
}

TEST(SortedLookup, AnswersAndStreamCallsAreTheInOrderScansOnBucketsOfEveryShapeAndTailLength) {
  std::mt19937 random(20261224);
  for (std::uint32_t length = 2; length <= kMaxLookupLength; ++length) {
    const std::uint32_t tailLength = length - 1;
    for (std::uint32_t count : {0u, 1u, 2u, 3u, 5u, static_cast<std::uint32_t>(17 + random() % 100)}) {
      const Dictionary d = MakeDictionary(random, length, count);
      FakeHostProbe probe;
      ASSERT_EQ(probe.Created(), "");
      ASSERT_EQ(probe.Open(d.file), "");
      std::vector<std::vector<std::string>> probes;
      for (const Slot& slot : d.slots) probes.push_back(Probes(random, slot, tailLength));
      const std::string context = "length " + std::to_string(length) + ", count " + std::to_string(count) + ", shape ";
      // Slot by slot: the first check reads the bucket, the others find it held.
      for (std::size_t s = 0; s < d.slots.size(); ++s) {
        for (const std::string& word : probes[s]) {
          ASSERT_EQ(probe.Check(word), "") << context << static_cast<int>(d.slots[s].shape);
        }
        // A bucket that was read is found in order exactly when it is; one
        // that could not be read never is.
        const Slot& slot = d.slots[s];
        if (slot.tails.empty()) continue;
        const bool expected = InOrder(slot.tails) && slot.shape != Shape::kCutShort;
        EXPECT_EQ(KnownSorted(probe.script->indexTable, slot.firstByte, static_cast<std::uint8_t>(tailLength)), expected)
            << context << static_cast<int>(slot.shape);
      }
      // Round the slots: every check reads anew, marked buckets are not looked at again.
      for (std::size_t i = 0; i < probes[0].size(); ++i) {
        for (std::size_t s = 0; s < d.slots.size(); ++s) {
          if (i >= probes[s].size()) continue;
          ASSERT_EQ(probe.Check(probes[s][i]), "") << context << static_cast<int>(d.slots[s].shape);
        }
      }
      ASSERT_EQ(probe.Finish(), "") << context;
    }
  }
}

TEST(SortedLookup, MarksAreClearedAtEveryOpenAndOnlyInRowsALookupCanReach) {
  FakeHostProbe probe;
  std::vector<unsigned char> file = DictOfWords({"ab", "ac", "ad"});
  // Row 'A' (capital: no lookup reaches it) keeps its length-1 entry as read.
  PutBigEndian(file, IndexEntryFileOffset(SlotOf('A', 1)), 0xFFFFFFFF, 4);
  PutBigEndian(file, IndexEntryFileOffset(SlotOf('a', 1)), 0xFFFFFFFF, 4);
  ASSERT_EQ(probe.Open(file), "");
  EXPECT_FALSE(KnownSorted(probe.script->indexTable, 'a', 1)) << "the file's bytes there are not marks";
  ASSERT_EQ(probe.Check("ac"), "");
  EXPECT_TRUE(KnownSorted(probe.script->indexTable, 'a', 1));
  EXPECT_FALSE(KnownSorted(probe.script->indexTable, 'a', 2));
  EXPECT_EQ(LoadIndexEntry(probe.script->indexTable, SlotOf('A', 1)).bucketOffset, 0xFFFFFFFFu);
  ASSERT_EQ(probe.Open(file), "");
  EXPECT_FALSE(KnownSorted(probe.script->indexTable, 'a', 1)) << "a reopened dictionary is looked at afresh";
  ASSERT_EQ(probe.Finish(), "");
}

}  // namespace
}  // namespace lexiprobe::testing
