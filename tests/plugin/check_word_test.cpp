#include <new>

#include "dictformat/layout.h"
#include "plugin/frame/live_objects.h"
#include "plugin/script/result_codes.h"
#include "tests/plugin/script_fixture.h"

namespace lexiprobe::testing {
namespace {

using CheckWordTest = ScriptTest;

TEST_F(CheckWordTest, TheWorkedExampleFindsItsWords) {
  OpenImage(WorkedExampleDict());
  EXPECT_EQ(Check("At"), IntegerResult(1));
  EXPECT_EQ(Check("and"), IntegerResult(1));
  EXPECT_EQ(Check("AN"), IntegerResult(1));
  EXPECT_EQ(Check("as"), IntegerResult(0));
  EXPECT_EQ(Check("ant"), IntegerResult(0));
  EXPECT_EQ(Check("a"), FakeValueService::Void());
}

TEST_F(CheckWordTest, WithoutADictionaryEveryWordGivesNoDictOpenAndTouchesNothing) {
  for (const char* word : {"", "a", "and", "averyveryverylongwordthatwouldbetoolongforanyone"}) {
    host.calls.clear();
    EXPECT_EQ(Check(word), IntegerResult(ErrNoDictOpen)) << word;
    EXPECT_EQ(host.calls, (std::vector<std::string>{"DisposeValue", "MakeIntegerValue(9000)"}));
  }
}

TEST_F(CheckWordTest, WordsOfNoneOrOneByteGetNoAnswer) {
  OpenImage(WorkedExampleDict());
  for (const char* word : {"", "a", "A", "\xC9"}) {
    host.calls.clear();
    EXPECT_EQ(Check(word), FakeValueService::Void()) << word;
    EXPECT_EQ(host.calls, std::vector<std::string>{"CopyValueText(255)"});
  }
}

TEST_F(CheckWordTest, FortyBytesAreLookedUpFortyOneAreTooLong) {
  const std::string forty(40, 'q');
  OpenImage(DictOfWords({forty}));
  EXPECT_EQ(Check(forty), IntegerResult(1));
  EXPECT_EQ(Check(std::string(39, 'q') + "r"), IntegerResult(0));
  EXPECT_EQ(Check(forty + "q"), IntegerResult(ErrWordTooLong));
  EXPECT_EQ(script->wordLength, 41);
  EXPECT_EQ(Check(std::string(300, 'q')), IntegerResult(ErrWordTooLong)) << "the host truncates to 254 bytes";
}

TEST_F(CheckWordTest, CapitalsAndWindowsAccentsFindTheLowerCaseMacRomanWord) {
  // café and übel stored in Mac Roman lower case.
  OpenImage(DictOfWords({"caf\x8E", "\x9F" "bel"}));
  for (const char* word : {"caf\xE9", "CAF\xC9", "Caf\xE9", "\xFC" "bel", "\xDC" "BEL"}) {
    EXPECT_EQ(Check(word), IntegerResult(1)) << word;
  }
  EXPECT_EQ(Check("cafe"), IntegerResult(0));
}

TEST_F(CheckWordTest, BucketBoundariesAndUnsignedOrder) {
  // One bucket of five-letter words beginning with b; the tail 0x8E sorts
  // after every ASCII tail.
  OpenImage(DictOfWords({"bacon", "baker", "bread", "brown", "b\x8Eret"}));
  struct Case {
    const char* word;
    int found;
  } cases[] = {
      {"bacon", 1},       // first entry
      {"b\xE9" "ret", 1}, // last entry (Windows é), above every ASCII tail
      {"baaaa", 0},       // below the first entry
      {"bzzzz", 0},       // between the last ASCII entry and the last entry
      {"b\xFF" "zzz", 0}, // above every entry
      {"brown", 1},
      {"brows", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.word), IntegerResult(c.found)) << c.word;
  EXPECT_EQ(host.Count(Op::ReadBytes), 1) << "all of one bucket: one read";
  EXPECT_EQ(host.Count(Op::SeekTo), 1);
  EXPECT_EQ(Check("by"), IntegerResult(0)) << "an empty slot";
}

TEST_F(CheckWordTest, TwoWordsOfOneBucketCostOneSeekAndOneRead) {
  OpenImage(DictOfWords({"cat", "cow", "dog"}));
  EXPECT_EQ(Check("cat"), IntegerResult(1));
  EXPECT_EQ(Check("cow"), IntegerResult(1));
  EXPECT_EQ(host.CallsStartingWith("SeekTo"), std::vector<std::string>{"SeekTo(63112)"});
  EXPECT_EQ(host.CallsStartingWith("ReadBytes"), std::vector<std::string>{"ReadBytes(4,0)"});
  EXPECT_EQ(Check("dog"), IntegerResult(1));
  EXPECT_EQ(Check("cub"), IntegerResult(0));
  EXPECT_EQ(host.Count(Op::ReadBytes), 3) << "c, d, then c again";
}

TEST_F(CheckWordTest, AnEmptyBucketAtANewOffsetIsStillSoughtAndReadAsZeroBytes) {
  // The empty slot for "ex" points at 70,000; well-formed files use 0 there.
  std::vector<unsigned char> file = DictImage({{'e', 2, 70000, {}}, {'e', 3, kAutoOffset, {"gg"}}});
  file.resize(70000);
  OpenImage(file);
  EXPECT_EQ(Check("ex"), IntegerResult(0));
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"CopyValueText(255)", "SeekTo(70000)", "ReadBytes(0,0)", "MakeIntegerValue(0)"}));
  EXPECT_EQ(script->cachedOffset, 70000u);
  host.calls.clear();
  EXPECT_EQ(Check("ey"), IntegerResult(0));
  EXPECT_EQ(host.Count(Op::ReadBytes), 0) << "the same slot again costs nothing";
  EXPECT_EQ(Check("egg"), IntegerResult(1));
  EXPECT_EQ(host.Count(Op::ReadBytes), 1);
}

TEST_F(CheckWordTest, AFailedBucketReadGivesTheHostCodeAndIsReadAgainNextTime) {
  OpenImage(DictOfWords({"fig", "fir"}));
  host.Fail(Op::ReadBytes, 1, Result(-42));
  EXPECT_EQ(Check("fig"), IntegerResult(-42));
  // The stored answer is released before the code replaces it.
  EXPECT_EQ(host.calls.back(), "MakeIntegerValue(-42)");
  EXPECT_EQ(host.calls[host.calls.size() - 2], "DisposeValue");
  // Nothing counts as held: the same bucket is read again and answers truly.
  EXPECT_EQ(Check("fir"), IntegerResult(1));
  EXPECT_EQ(host.Count(Op::ReadBytes), 2);
}

// A failed read may have overwritten the bucket held before it, so that one
// no longer counts as held either.
TEST_F(CheckWordTest, AFailedReadThatLeftBytesBehindLeavesNoBucketHeld) {
  OpenImage(DictOfWords({"fig", "fir", "oak", "owl"}));
  EXPECT_EQ(Check("oak"), IntegerResult(1));
  host.failedReadsScribble = true;
  host.Fail(Op::ReadBytes, 1, Result(-42));
  EXPECT_EQ(Check("fig"), IntegerResult(-42));
  EXPECT_EQ(Check("owl"), IntegerResult(1)) << "the o bucket is read again";
  EXPECT_EQ(Check("fig"), IntegerResult(1)) << "and so is the f bucket";
  EXPECT_EQ(host.Count(Op::ReadBytes), 4);
}

TEST_F(CheckWordTest, AFailedSeekIsNotNoticed) {
  OpenImage(DictOfWords({"gap", "gin"}));
  host.Fail(Op::SeekTo);
  // The read goes ahead from wherever the stream stands (the end of the index).
  EXPECT_EQ(Check("gin"), IntegerResult(1));
}

TEST_F(CheckWordTest, SlotsSharingAnOffsetWithDifferentSizesNeverScanUnreadBytes) {
  // Malformed: "ho?" (one tail, 2 bytes) and "hop??" ... share the bucket at
  // the same offset with different sizes.
  const std::vector<unsigned char> file =
      DictImage({{'h', 5, kAutoOffset, {"aaaa", "oney", "ouse"}}, {'h', 3, kBucketsOffset, {"aa"}, 1}});
  OpenImage(file);
  EXPECT_EQ(Check("haa"), IntegerResult(1)) << "reads 2 bytes at the shared offset";
  EXPECT_EQ(Check("house"), IntegerResult(1)) << "needs 12 bytes: read again";
  EXPECT_EQ(host.CallsStartingWith("ReadBytes"), (std::vector<std::string>{"ReadBytes(2,0)", "ReadBytes(12,0)"}));
  EXPECT_EQ(Check("haa"), IntegerResult(1)) << "the 12 bytes held cover the 2";
  EXPECT_EQ(host.Count(Op::ReadBytes), 2);
}

TEST_F(CheckWordTest, ANonEmptyBucketAtOffsetZeroIsReadNotTakenAsHeld) {
  // Offset 0 equals the cached offset right after opening; the header's
  // first bytes are what a read there delivers.
  std::vector<unsigned char> file = DictImage({{'i', 3, 0, {"zz"}, 1}});
  file[0] = 'o';
  file[1] = 'n';
  OpenImage(file);
  EXPECT_EQ(Check("ion"), IntegerResult(1));
  EXPECT_EQ(host.CallsStartingWith("ReadBytes"), std::vector<std::string>{"ReadBytes(2,0)"});
}

TEST_F(CheckWordTest, ABucketLargerThanTheReadBufferIsRefusedWithoutReading) {
  // maxBucketSize 0: a 32-byte buffer; 17 tails of 2 bytes need 34.
  std::vector<std::string> tails;
  for (char c = 'a'; c < 'a' + 17; ++c) tails.push_back(std::string("a") + c);
  OpenImage(DictImage({{'j', 3, kAutoOffset, tails}}, 0));
  EXPECT_EQ(Check("jaa"), IntegerResult(ErrStreamRead));
  EXPECT_EQ(host.Count(Op::SeekTo), 0);
  EXPECT_EQ(host.Count(Op::ReadBytes), 0);
  // A word count that only the index claims is refused just the same.
  OpenImage(DictImage({{'k', 3, kAutoOffset, {"aa"}, 65535}}));
  EXPECT_EQ(Check("kaa"), IntegerResult(ErrStreamRead));
}

TEST_F(CheckWordTest, AnUnsortedBucketLosesTheWordsBehindAGreaterTail) {
  OpenImage(DictImage({{'l', 4, kAutoOffset, {"amb", "ion", "ark", "oop"}}}));
  EXPECT_EQ(Check("lamb"), IntegerResult(1));
  EXPECT_EQ(Check("lion"), IntegerResult(1));
  EXPECT_EQ(Check("lark"), IntegerResult(0)) << "stands behind the greater tail ion";
  EXPECT_EQ(Check("loop"), IntegerResult(1));
}

TEST_F(CheckWordTest, NothingIsAllocatedPerCheck) {
  OpenImage(DictOfWords({"man", "map", "moth", "mouse", "nap"}));
  const int before = host.allocator.allocations;
  for (int i = 0; i < 100; ++i) {
    for (const char* word : {"man", "MOUSE", "nap", "zzz", "m", "mop"}) Check(word);
  }
  EXPECT_EQ(host.allocator.allocations, before);
}

TEST(CompareEntry, OrdersTailsAsUnsignedBytes) {
  struct Case {
    const char* word;
    const char* entry;
    std::uint8_t length;
    std::uint16_t order;
  } cases[] = {
      {"bc", "ab", 2, 1}, {"ab", "bc", 2, 2}, {"ab", "ab", 2, 3}, {"abX", "abY", 2, 3},
      {"\x8E", "e", 1, 1}, {"e", "\x8E", 1, 2}, {"\xFF", "\x7F", 1, 1}, {"x", "y", 0, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptObject(nullptr).CompareEntry(reinterpret_cast<const unsigned char*>(c.word),
                                                 reinterpret_cast<const unsigned char*>(c.entry), c.length),
              c.order)
        << c.word << " vs " << c.entry;
  }
}

// A script object whose comparison can be overruled, to show that every
// verdict comes from CompareEntry reached through the table.
class OverrulingScript : public ScriptObject {
 public:
  using ScriptObject::ScriptObject;
  std::uint16_t LP_CALL CompareEntry(const unsigned char* tail, const unsigned char* entry,
                                     std::uint8_t length) override {
    ++comparisons;
    return forced != 0 ? forced : ScriptObject::CompareEntry(tail, entry, length);
  }
  int comparisons = 0;
  std::uint16_t forced = 0;
};

TEST(CheckWordScan, EveryVerdictComesFromCompareEntry) {
  FakeHost host;
  {
    void* memory = host.allocator.AllocBlock(sizeof(OverrulingScript));
    auto* script = new (memory) OverrulingScript(&host.owner);
    host.owner.AddRef();
    host.owner.AddRef();
    ++liveObjectCount;
    ASSERT_EQ(script->Construct(), kOk);
    host.files["/d"] = DictOfWords({"pa", "pb", "pc", "pd"});
    FakeHost::Call open = host.MakeCall(kSelectorOpenDict, {host.values.String("/d")});
    script->Call(open.get());
    ASSERT_EQ(script->dictOpen, 1);

    struct Case {
      const char* word;
      std::uint16_t forced;
      int found;
    } cases[] = {
        {"pc", 0, 1}, {"p0", 0, 0}, {"pz", 0, 0},  // as stored
        {"pc", 2, 0},                              // overruled: above, so not found
        {"p0", 3, 1},                              // overruled: the first entry not below is "equal"
        {"pz", 3, 0},                              // no entry is left to ask: above every one
    };
    for (const Case& c : cases) {
      script->comparisons = 0;
      script->forced = c.forced;
      FakeHost::Call check = host.MakeCall(kSelectorCheckWord, {host.values.String(c.word)});
      script->Call(check.get());
      EXPECT_EQ(check.record.result.payload, c.found) << c.word << " forced " << c.forced;
      if (c.found == 1) {
        EXPECT_GE(script->comparisons, 1) << c.word;
      }
    }
    EXPECT_EQ(script->Release(), 0);
  }
  EXPECT_TRUE(host.AllGivenBack());
}

}  // namespace
}  // namespace lexiprobe::testing
