#include "dictfile/dictionary_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "dictformat/index_entry.h"
#include "tests/support/numbered_word.h"

namespace lexiprobe::dictfile {
namespace {

std::string Image(DictionaryWriter& writer) {
  writer.Finish();
  std::FILE* file = std::tmpfile();
  EXPECT_TRUE(writer.Write(file));
  std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
  return bytes;
}

IndexEntry EntryOf(const std::string& image, std::uint32_t slot) {
  const auto* at = reinterpret_cast<const unsigned char*>(image.data()) + IndexEntryFileOffset(slot);
  return {ReadBigEndian32(at), ReadBigEndian16(at + 4)};
}

TEST(DictionaryWriter, ThreeWordsGiveTheWorkedLayoutByteForByte) {
  DictionaryWriter writer;
  for (const char* word : {"and", "at", "an", "at"}) writer.Add(word);
  const std::string image = Image(writer);
  std::string expected(63116, '\0');
  const unsigned char header[] = {0x00, 0x88, 0x00, 0x28, 0x00, 0x00, 0x00, 0x02};
  expected.replace(128, 8, reinterpret_cast<const char*>(header), 8);
  const unsigned char entries[] = {0x00, 0x00, 0xF6, 0x88, 0x00, 0x02, 0x00, 0x00, 0xF6, 0x8A, 0x00, 0x01};
  expected.replace(24004, 12, reinterpret_cast<const char*>(entries), 12);
  expected.replace(63112, 4, "ntnd");
  ASSERT_EQ(image.size(), 63116u);
  EXPECT_EQ(image.substr(128), expected.substr(128));
  const std::string tag = image.substr(0, 128);
  EXPECT_EQ(tag.substr(0, sizeof DictionaryWriter::kTag - 1), DictionaryWriter::kTag);
}

TEST(DictionaryWriter, NormalisesSortsUnsignedAndMergesCaseVariants) {
  DictionaryWriter writer;
  // Windows bytes: "CAFÉ", "café", "cafe", "cafz".
  for (const char* word : {"CAF\xC9", "caf\xE9", "cafe", "cafz"}) writer.Add(word);
  const auto& summary = writer.Finish();
  EXPECT_EQ(summary.wordsStored, 3u);
  EXPECT_EQ(summary.duplicates, 1u);
  const std::string image = Image(writer);
  const IndexEntry entry = EntryOf(image, SlotOf('c', 4));
  EXPECT_EQ(entry.wordCount, 3);
  // Mac é (0x8E) sorts after every ASCII byte.
  EXPECT_EQ(image.substr(entry.bucketOffset, 9), "afeafzaf\x8E");
}

// A repeat is merged wherever it falls in its slot's order: first, last, or
// all of the slot.
TEST(DictionaryWriter, RepeatedWordsAreMergedAtEitherEndOfTheirSlot) {
  const struct {
    std::vector<const char*> words;
    std::string bucket;  // slot a/2
    std::uint64_t duplicates;
  } cases[] = {
      {{"an", "an", "at"}, "nt", 1},
      {{"at", "an", "at"}, "nt", 1},
      {{"an", "an"}, "n", 1},
      {{"an", "at", "an", "at", "an"}, "nt", 3},
  };
  for (const auto& c : cases) {
    DictionaryWriter writer;
    for (const char* word : c.words) writer.Add(word);
    const auto& summary = writer.Finish();
    EXPECT_EQ(summary.wordsStored, c.bucket.size()) << c.words.size();
    EXPECT_EQ(summary.duplicates, c.duplicates) << c.words.size();
    const std::string image = Image(writer);
    const IndexEntry entry = EntryOf(image, SlotOf('a', 2));
    EXPECT_EQ(entry.wordCount, c.bucket.size());
    EXPECT_EQ(image.substr(entry.bucketOffset), c.bucket);
  }
}

TEST(DictionaryWriter, BucketsFollowTheIndexInSlotOrderAndEmptySlotsAreZero) {
  DictionaryWriter writer;
  for (const char* word : {"zz", "ab", "abc", "zzz", "b\xE4"}) writer.Add(word);
  const std::string image = Image(writer);
  std::uint32_t expectedOffset = kBucketsOffset;
  std::uint32_t nonEmpty = 0;
  std::uint32_t lastSlot = 0;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    const IndexEntry entry = EntryOf(image, slot);
    if (entry.wordCount == 0) {
      EXPECT_EQ(entry.bucketOffset, 0u) << slot;
      continue;
    }
    EXPECT_EQ(entry.bucketOffset, expectedOffset) << slot;
    expectedOffset += BucketSize(entry.wordCount, slot % kIndexColumns + 1);
    ++nonEmpty;
    lastSlot = slot;
  }
  EXPECT_EQ(nonEmpty, 5u);
  EXPECT_EQ(lastSlot, SlotOf('z', 3));
  EXPECT_EQ(image.size(), expectedOffset);
}

TEST(DictionaryWriter, ASlotKeepsAtMost65535WordsAndCountsTheRest) {
  DictionaryWriter writer;
  // 65,537 distinct 5-letter words starting with 'a'.
  int added = 0;
  for (int n = 0; added < 65537; ++n, ++added) writer.Add(testing::NumberedWord("aaaaa", 1, n));
  ASSERT_EQ(added, 65537);
  const auto& summary = writer.Finish();
  EXPECT_EQ(summary.wordsStored, 65535u);
  EXPECT_EQ(summary.slotFull, 2u);
  ASSERT_EQ(summary.overflows.size(), 1u);
  EXPECT_EQ(summary.overflows[0].slot, SlotOf('a', 5));
  EXPECT_EQ(summary.largestBucket, 65535u * 4);
}

// An affix dictionary ranks its forms: when a slot is full the forms made
// with the most affixes are the ones dropped, whatever their byte order.
TEST(DictionaryWriter, AFullSlotDropsTheHighestRanksFirst) {
  DictionaryWriter writer;
  auto nth = [](int n) { return testing::NumberedWord("aaaaa", 1, n); };
  // The first three words in byte order come with rank 2, the rest rank 0;
  // the repeat of the fourth with rank 3 does not change its rank.
  for (int n = 0; n < 65537; ++n) writer.Add(nth(n), n < 3 ? 2 : 0);
  writer.Add(nth(3), 3);
  writer.Add(nth(70000), 1);
  const auto& summary = writer.Finish();
  EXPECT_EQ(summary.wordsStored, 65535u);
  EXPECT_EQ(summary.slotFull, 3u);
  EXPECT_EQ(summary.duplicates, 1u);
  const std::string image = Image(writer);
  const IndexEntry entry = EntryOf(image, SlotOf('a', 5));
  ASSERT_EQ(entry.wordCount, 65535u);
  // Kept: the rank-1 word and all rank-0 ones except the last one in byte
  // order; the bucket starts at the fourth word.
  EXPECT_EQ(image.substr(entry.bucketOffset, 4), nth(3).substr(1));
  const std::string last = image.substr(entry.bucketOffset + (65535u - 1) * 4, 4);
  EXPECT_EQ(last, nth(70000).substr(1));
}

// A slot that gets far more words than a bucket counts is cut to what it
// may still store as it grows; what it stores is what keeping every word
// would have stored.
TEST(DictionaryWriter, AFullSlotIsCutAsItGrowsAndStoresTheSameWords) {
  const int words = 200000;
  auto nth = [](int n) { return testing::NumberedWord("aaaaa", 1, n); };
  auto scattered = [&](int i) { return static_cast<int>((std::int64_t{i} * 7919) % words); };
  auto bucketOf = [](DictionaryWriter& writer) {
    const std::string image = Image(writer);
    const IndexEntry entry = EntryOf(image, SlotOf('a', 5));
    return image.substr(entry.bucketOffset, std::size_t{entry.wordCount} * 4);
  };
  // Each word first with a rank two above its own, then, in a second pass,
  // with its own; every addition is stored, merged or dropped.
  // Add says whether the slot holds the word as it comes: what is kept
  // beside the words (their spellings) is kept only then.
  DictionaryWriter ranked;
  auto rankOf = [](int n) { return (n * 7) % 3; };
  std::set<std::string> held;
  std::size_t notHeld = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < words; ++i) {
      const std::string word = nth(scattered(i));
      if (ranked.Add(word, rankOf(scattered(i)) + (pass == 0 ? 2 : 0))) {
        held.insert(word);
      } else {
        ++notHeld;
      }
    }
  }
  EXPECT_GT(notHeld, std::size_t{words} / 4);
  const auto& summary = ranked.Finish();
  EXPECT_EQ(summary.wordsStored, 65535u);
  EXPECT_EQ(summary.wordsStored + summary.duplicates + summary.slotFull, 2u * words);
  ASSERT_EQ(summary.overflows.size(), 1u);
  EXPECT_EQ(summary.overflows[0].dropped, summary.slotFull);
  std::vector<std::pair<int, std::string>> all;
  for (int n = 0; n < words; ++n) all.emplace_back(rankOf(n), nth(n).substr(1));
  std::sort(all.begin(), all.end());
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < 65535; ++i) expected.push_back(all[i].second);
  std::sort(expected.begin(), expected.end());
  std::string bucket;
  for (const std::string& tail : expected) bucket += tail;
  EXPECT_EQ(bucketOf(ranked), bucket);
  // Each word stored was held by some addition of it, and Stores knows it.
  for (const std::string& tail : expected) {
    EXPECT_EQ(held.count("a" + tail), 1u) << tail;
    EXPECT_TRUE(ranked.Stores("a" + tail)) << tail;
  }
  EXPECT_FALSE(ranked.Stores(nth(words - 1)));
  EXPECT_FALSE(ranked.Stores("a"));
  EXPECT_FALSE(ranked.Stores("zzzzz"));

  // Without ranks, a word after all the slot keeps can never be stored: Add
  // says so, and the build tells nothing else of it. Each is counted once.
  DictionaryWriter plain;
  std::vector<std::string> refused;
  for (int i = 0; i < words; ++i) {
    if (!plain.Add(nth(scattered(i)))) refused.push_back(nth(scattered(i)).substr(1));
  }
  EXPECT_GT(refused.size(), std::size_t{words} / 8);
  EXPECT_EQ(plain.Finish().slotFull, std::uint64_t{words} - 65535u);
  const std::string stored = bucketOf(plain);
  EXPECT_EQ(stored.substr(0, 8), nth(0).substr(1) + nth(1).substr(1));
  for (const std::string& tail : refused) {
    EXPECT_TRUE(std::string_view(stored).substr(stored.size() - 4) < tail) << tail;
  }
}

// A word that goes after all a full slot keeps may still be one of the
// words added since it was last sorted: it is told of, with its tag, once
// the slot is sorted and holds it, and counted as a repeat.
TEST(DictionaryWriter, AWordAfterTheCutThatTheSlotHoldsUnsortedIsToldOfLater) {
  auto nth = [](int n) { return testing::NumberedWord("aaaaa", 1, n); };
  DictionaryWriter writer;
  std::vector<std::pair<std::string, unsigned char>> told;
  writer.SetHeldLater([&](std::string_view word, unsigned char tag) { told.emplace_back(word, tag); });
  // 65,536 words of rank 1: the slot is sorted and cut as the last comes.
  for (int n = 1; n <= 65536; ++n) writer.Add(nth(n), 1);
  EXPECT_TRUE(writer.Add(nth(0), 0));       // held, not sorted yet
  EXPECT_FALSE(writer.Add("AAAAA", 5, 7));  // after the cut: not held as it comes
  EXPECT_FALSE(writer.Add(nth(70000), 5, 9));
  EXPECT_TRUE(told.empty());
  const auto& summary = writer.Finish();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, "AAAAA");
  EXPECT_EQ(told[0].second, 7);
  EXPECT_TRUE(writer.Stores(nth(0)));
  EXPECT_FALSE(writer.Stores(nth(70000)));
  // Stored 65,535; dropped the last two rank-1 words and the one after the cut.
  EXPECT_EQ(summary.wordsStored, 65535u);
  EXPECT_EQ(summary.duplicates, 1u);
  EXPECT_EQ(summary.slotFull, 3u);
}

TEST(DictionaryWriter, WordsAddedAgainAndAgainAreMergedAsTheyComeKeepingEachOnesLowestRank) {
  // Many repeats of a few thousand words (a list that repeats its lines),
  // in any case, so that each slot is merged several times on the way.
  DictionaryWriter writer;
  DictionaryWriter once;
  auto nth = [](int n) { return testing::NumberedWord("baaaa", 2, n); };
  const int words = 5000;
  for (int n = 0; n < words; ++n) once.Add(nth(n), n % 3);
  // What the words and ranks take: five bytes a word, 25,000 in all.
  EXPECT_EQ(once.heldBytes(), 5u * words);
  std::uint64_t mostHeld = 0;
  for (int repeat = 0; repeat < 40; ++repeat) {
    for (int n = 0; n < words; ++n) {
      std::string w = nth(n);
      if (repeat % 2) w[0] = 'B';
      // Each word's lowest rank comes in the last repeat.
      writer.Add(w, repeat == 39 ? n % 3 : 5 + repeat % 4);
      mostHeld = std::max(mostHeld, writer.heldBytes());
    }
  }
  // The repeats never hold more than twice the distinct words, and the
  // count follows the bytes through the merges.
  EXPECT_LE(mostHeld, 2u * 5u * words);
  EXPECT_LE(writer.heldBytes(), mostHeld);
  const auto& summary = writer.Finish();
  EXPECT_EQ(summary.wordsStored, static_cast<std::uint64_t>(words));
  EXPECT_EQ(summary.duplicates, static_cast<std::uint64_t>(words) * 39);
  EXPECT_EQ(Image(writer), Image(once));
}

TEST(DictionaryWriter, ExcludedWordsStayOutUnlessAnotherCaseComesAfter) {
  DictionaryWriter writer;
  writer.Add("trees");  // before the exclusion: out, whatever its case
  writer.Add("Bogus");
  writer.Exclude("TREES");
  writer.Exclude("bogus");
  writer.Exclude("FTP");
  writer.Exclude("never");  // excluding a word no list has costs nothing
  writer.Add("bogus");      // the very word: out
  writer.Add("ftp");        // another case, after: it stays, and FTP with it
  writer.Add("tree");
  const auto& summary = writer.Finish();
  EXPECT_EQ(summary.wordsStored, 2u);
  EXPECT_EQ(summary.excluded, 3u);
  const std::string image = Image(writer);
  EXPECT_EQ(EntryOf(image, SlotOf('t', 5)).wordCount, 0u);
  EXPECT_EQ(EntryOf(image, SlotOf('b', 5)).bucketOffset, 0u);
  EXPECT_EQ(EntryOf(image, SlotOf('t', 4)).wordCount, 1u);
  EXPECT_EQ(EntryOf(image, SlotOf('f', 3)).wordCount, 1u);
}

}  // namespace
}  // namespace lexiprobe::dictfile
