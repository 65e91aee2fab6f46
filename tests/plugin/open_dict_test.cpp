/*
 * Opens dictionary images held in the fake host's memory and checks the exact host calls, the
 * result codes and what stays held afterwards. An open copies the path, gets a stream from a file
 * object, checks the header, allocates a read buffer and an index, and converts the index to
 * native order. Later word checks read through the stream that was kept. A second open closes the
 * dictionary before it, even when the new open then fails. Most expectations compare call order,
 * so reordering steps in the open or close path shows up here.
 */
#include "dictformat/index_entry.h"
#include "dictformat/layout.h"
#include "plugin/script/result_codes.h"
#include "tests/plugin/script_fixture.h"

namespace lexiprobe::testing {
namespace {

using OpenDictTest = ScriptTest;

const std::string kPath = "/dicts/test.lpd";

// Capped at the number of calls: asking for 3 of 2 gives both, where an uncapped step back would
// leave the vector.
std::vector<std::string> Tail(const std::vector<std::string>& calls, std::size_t n) {
  return std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(std::min(n, calls.size())), calls.end());
}

TEST_F(OpenDictTest, ASuccessfulOpenMakesExactlyTheseHostCallsAndKeepsOnlyTheStream) {
  host.files[kPath] = WorkedExampleDict();
  EXPECT_EQ(Open(kPath), FakeValueService::Void());
  // The list is compared whole, so one added or moved host call fails the test. The sizes are 136
  // bytes of header, 62976 of index and a read buffer of 34, which is the largest bucket size from
  // the header, 2, plus 32.
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "CopyValueText(512)", "CreateHostObject", "SetFilePath(/dicts/test.lpd,1)",
                            "CheckFileExists", "GetFileStream(256)", "OpenStream(0,2)", "ReadBytes(136,0)",
                            "AllocBlock(34)", "AllocBlock(62976)", "ReadBytes(62976,0)", "File.Release"}));
  EXPECT_EQ(script->dictOpen, 1);
  EXPECT_EQ(script->cachedOffset, 0u);
  EXPECT_TRUE(host.liveFiles.empty()) << "the file object lives only during the open";
  EXPECT_EQ(host.liveStreams.size(), 1u);
  // Lookups keep reading through the stream that came from the file object.
  EXPECT_EQ(Check("and"), IntegerResult(1));
}

// A host that fills all 512 bytes leaves no NUL: the path did not fit, and
// cut to 511 bytes it would name another file (here a decoy).
TEST_F(OpenDictTest, APathTheHostLeftUnterminatedIsRefusedNotCut) {
  host.values.terminatesCopies = false;
  const std::string longPath = "/dicts/" + std::string(600, 'x');
  // The decoy sits under the first 511 characters, so an open that cut the path would succeed and
  // be noticed.
  host.files[longPath.substr(0, 511)] = WorkedExampleDict();
  // 512 characters fill the buffer exactly and leave no room for the NUL; 600 would overflow it.
  // Both must be refused before a file object is created.
  for (const std::size_t length : {512u, 600u}) {
    host.calls.clear();
    EXPECT_EQ(Open(longPath.substr(0, length)), IntegerResult(ErrFileNotFound)) << length;
    EXPECT_EQ(Tail(host.calls, 3), (std::vector<std::string>{"CopyValueText(512)", "DisposeValue", "MakeIntegerValue(9006)"}))
        << "nothing asked of the host after the copy";
    EXPECT_EQ(script->dictOpen, 0);
  }
  EXPECT_EQ(Open(longPath.substr(0, 511)), FakeValueService::Void()) << "511 bytes and the NUL fit";
  EXPECT_EQ(script->dictOpen, 1);
}

struct FailureRow {
  const char* name;
  Result code;
  std::vector<std::string> givenBack;  // the last calls of the attempt, in order
  // Runs after the valid image is in place, so a row only describes what it breaks. Being a plain
  // function pointer, it takes lambdas without captures.
  void (*arrange)(FakeHost&);
};

// Overwrites the header fields from offset 128 and keeps whatever lies past the given bytes. The
// fields are big-endian: header size in two bytes (0x0088 is 136), longest word in two (0x0028 is
// 40), then largest bucket size in four.
std::vector<unsigned char> WithHeader(std::vector<unsigned char> file, std::vector<unsigned char> bytes128) {
  std::copy(bytes128.begin(), bytes128.end(), file.begin() + 128);
  return file;
}

// A header is refused before anything is allocated, so these rows expect no FreeBlock. This must
// stay above the table, which copies it during initialisation in order of definition.
const std::vector<std::string> kStreamThenFile = {"CloseStream", "Stream.Release", "File.Release"};

// The rows follow the steps of an open, so the list of things to give back grows downwards, and
// buffers go before the stream and the stream before the file. Some host codes, such as -7 and -8,
// come back unchanged, while other failures are replaced by the plugin's own codes. Success
// reported without a file object is still a failure.
const FailureRow kFailureRows[] = {
    {"value text fails", Result(0x80001234u), {"CopyValueText(512)"},
     [](FakeHost& h) { h.Fail(Op::CopyValueText, 1, Result(0x80001234u)); }},
    {"no file object", ErrNoFileObject, {"CreateHostObject"}, [](FakeHost& h) { h.Fail(Op::CreateHostObject); }},
    {"no file object but success", ErrNoFileObject, {"CreateHostObject"},
     [](FakeHost& h) { h.Fail(Op::CreateHostObject, 1, kOk); }},
    {"path refused", Result(-7), {"SetFilePath(/dicts/test.lpd,1)", "File.Release"},
     [](FakeHost& h) { h.Fail(Op::SetFilePath, 1, Result(-7)); }},
    {"no such file", ErrFileNotFound, {"CheckFileExists", "File.Release"},
     [](FakeHost& h) { h.files.clear(); }},
    {"no stream", Result(-8), {"GetFileStream(256)", "File.Release"},
     [](FakeHost& h) { h.Fail(Op::GetFileStream, 1, Result(-8)); }},
    {"stream does not open", ErrStreamOpen, {"OpenStream(0,2)", "CloseStream", "Stream.Release", "File.Release"},
     [](FakeHost& h) { h.Fail(Op::OpenStream); }},
    {"header read fails", ErrStreamRead, {"ReadBytes(136,0)", "CloseStream", "Stream.Release", "File.Release"},
     [](FakeHost& h) { h.Fail(Op::ReadBytes, 1); }},
    {"file shorter than a header", ErrStreamRead, {"ReadBytes(136,0)", "CloseStream", "Stream.Release", "File.Release"},
     [](FakeHost& h) { h.files[kPath].resize(100); }},
    {"header fields little-endian", ErrIncompatibleDict, kStreamThenFile,
     [](FakeHost& h) { h.files[kPath] = WithHeader(h.files[kPath], {0x88, 0x00, 0x28, 0x00}); }},
    {"max word length not 40", ErrIncompatibleDict, kStreamThenFile,
     [](FakeHost& h) { h.files[kPath] = WithHeader(h.files[kPath], {0x00, 0x88, 0x00, 0x29}); }},
    {"header size not 136", ErrIncompatibleDict, kStreamThenFile,
     [](FakeHost& h) { h.files[kPath] = WithHeader(h.files[kPath], {0x00, 0x87, 0x00, 0x28}); }},
    {"read buffer size would wrap", ErrIncompatibleDict, kStreamThenFile,
     [](FakeHost& h) {
       // 0xFFFFFFE0 plus the 32 extra bytes is exactly 2^32, which becomes 0 in 32 bits. The size
       // has to be refused before the allocation, or the buffer would be far smaller than the
       // bucket size claims.
       h.files[kPath] = WithHeader(h.files[kPath], {0x00, 0x88, 0x00, 0x28, 0xFF, 0xFF, 0xFF, 0xE0});
     }},
    {"no memory for the read buffer", ErrReadBufferAlloc,
     {"AllocBlock(34)", "CloseStream", "Stream.Release", "File.Release"}, [](FakeHost& h) { h.Fail(Op::AllocBlock); }},
    {"no memory for the index", ErrIndexAlloc,
     {"AllocBlock(62976)", "FreeBlock", "CloseStream", "Stream.Release", "File.Release"},
     [](FakeHost& h) { h.Fail(Op::AllocBlock, 2); }},
    {"index read fails", ErrStreamRead,
     {"ReadBytes(62976,0)", "FreeBlock", "FreeBlock", "CloseStream", "Stream.Release", "File.Release"},
     [](FakeHost& h) { h.Fail(Op::ReadBytes, 2); }},
    {"file ends inside the index", ErrStreamRead,
     {"ReadBytes(62976,0)", "FreeBlock", "FreeBlock", "CloseStream", "Stream.Release", "File.Release"},
     [](FakeHost& h) { h.files[kPath].resize(1000); }},
};

TEST_F(OpenDictTest, EveryFailureReturnsItsCodeAndGivesBackWhatItTookInOrder) {
  for (const FailureRow& row : kFailureRows) {
    SCOPED_TRACE(row.name);
    // A dictionary open before the failing attempt is closed by it.
    OpenImage(WorkedExampleDict(), "/dicts/previous.lpd");
    host.files[kPath] = WorkedExampleDict();
    // Has to come after the earlier dictionary is open, because that open needs the same host
    // operations to succeed.
    row.arrange(host);
    host.calls.clear();
    EXPECT_EQ(Open(kPath), IntegerResult(row.code));
    host.ClearFailures();

    std::vector<std::string> attempt = host.calls;
    attempt.resize(attempt.size() - 2);  // Call's DisposeValue and MakeIntegerValue
    // Only the end of the attempt is compared, since the calls before it include closing the
    // previous dictionary.
    EXPECT_EQ(Tail(attempt, row.givenBack.size()), row.givenBack);
    EXPECT_EQ(script->dictOpen, 0);
    EXPECT_TRUE(DictStateGivenBack());
    EXPECT_EQ(Check("and"), IntegerResult(ErrNoDictOpen));
  }
}

TEST_F(OpenDictTest, RepeatedFailingOpensHoldNothingBetweenCalls) {
  host.files[kPath] = WithHeader(WorkedExampleDict(), {0x88, 0x00, 0x28, 0x00});
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Open(kPath), IntegerResult(ErrIncompatibleDict));
    EXPECT_TRUE(DictStateGivenBack());
  }
}

TEST_F(OpenDictTest, HeaderBytesBeforeTheFieldsDoNotMatter) {
  std::vector<unsigned char> file = WorkedExampleDict();
  std::fill(file.begin(), file.begin() + 128, 0xFF);
  OpenImage(file);
  EXPECT_EQ(Check("at"), IntegerResult(1));
  EXPECT_EQ(Check("as"), IntegerResult(0));
}

TEST_F(OpenDictTest, MaxBucketSizeZeroGivesAThirtyTwoByteReadBuffer) {
  host.files[kPath] = DictOfWords({"ab", "ac"});
  // Offset 132 holds the largest bucket size. Zero is accepted and leaves only the 32 extra bytes,
  // which are enough for this dictionary's small bucket, as the check below shows.
  PutBigEndian(host.files[kPath], 132, 0, 4);
  EXPECT_EQ(Open(kPath), FakeValueService::Void());
  EXPECT_EQ(host.CallsStartingWith("AllocBlock"), (std::vector<std::string>{"AllocBlock(32)", "AllocBlock(62976)"}));
  EXPECT_EQ(Check("ac"), IntegerResult(1));
}

TEST_F(OpenDictTest, TheWholeIndexIsTurnedIntoNativeOrderUnreachableEntriesToo) {
  std::vector<unsigned char> file = DictOfWords({"an"});
  // Each byte differs, so a missing or wrong swap is visible: 0x01020304 would read as 0x04030201.
  // An entry is a four-byte offset followed by a two-byte count. Patching the first and last
  // entries catches a conversion loop that starts late or ends early.
  PutBigEndian(file, IndexEntryFileOffset(0), 0x01020304, 4);
  PutBigEndian(file, IndexEntryFileOffset(0) + 4, 0x0506, 2);
  PutBigEndian(file, IndexEntryFileOffset(kIndexEntryCount - 1), 0xA1B2C3D4, 4);
  PutBigEndian(file, IndexEntryFileOffset(kIndexEntryCount - 1) + 4, 0xE5F6, 2);
  OpenImage(file);
  const IndexEntry first = LoadIndexEntry(script->indexTable, 0);
  const IndexEntry last = LoadIndexEntry(script->indexTable, kIndexEntryCount - 1);
  EXPECT_EQ(first.bucketOffset, 0x01020304u);
  EXPECT_EQ(first.wordCount, 0x0506);
  EXPECT_EQ(last.bucketOffset, 0xA1B2C3D4u);
  EXPECT_EQ(last.wordCount, 0xE5F6);
  EXPECT_EQ(LoadIndexEntry(script->indexTable, SlotOf('a', 2)).bucketOffset, kBucketsOffset);
}

TEST_F(OpenDictTest, ReopeningClosesFirstAndForgetsTheCachedBucket) {
  OpenImage(WorkedExampleDict());
  EXPECT_EQ(Check("an"), IntegerResult(1));
  host.calls.clear();
  EXPECT_EQ(Open(kPath), FakeValueService::Void());
  EXPECT_EQ(host.CallsStartingWith("FreeBlock").size(), 2u) << "the first open's buffers go back before the second open";
  // Being the very first call, it shows that closing comes before the new path is even copied.
  EXPECT_EQ(host.calls[0], "FreeBlock");
  EXPECT_EQ(script->cachedOffset, 0u);
  host.calls.clear();
  // "at" shares its first letter and length with "an", so it lies in the bucket that was cached
  // before. Were the cache to survive the reopen, no read would happen and the count below would
  // be 0.
  EXPECT_EQ(Check("at"), IntegerResult(1));
  EXPECT_EQ(host.Count(Op::ReadBytes), 1) << "the bucket is read anew after the second open";
  EXPECT_EQ(host.liveStreams.size(), 1u);
}

TEST_F(OpenDictTest, ReopenOfAMissingFileLeavesNoDictionaryOpen) {
  OpenImage(WorkedExampleDict());
  // The old dictionary is gone although the new file does not exist; a failed open does not fall
  // back to it.
  EXPECT_EQ(Open("/dicts/missing.lpd"), IntegerResult(ErrFileNotFound));
  EXPECT_EQ(script->dictOpen, 0);
  EXPECT_EQ(Check("and"), IntegerResult(ErrNoDictOpen));
  EXPECT_TRUE(DictStateGivenBack());
}

TEST_F(OpenDictTest, AnEmptyDictionaryOpensAndFindsNothing) {
  OpenImage(DictImage({}));
  // The last word has 40 letters, the longest length the format allows, so the far end of the
  // lengths is tried as well.
  for (const char* word : {"an", "and", "zz", "abcdefghijabcdefghijabcdefghijabcdefghij"}) {
    EXPECT_EQ(Check(word), IntegerResult(0)) << word;
  }
}

TEST_F(OpenDictTest, DestroyingTheObjectClosesItsDictionary) {
  OpenImage(WorkedExampleDict());
  EXPECT_EQ(script->Release(), 0);
  // The object is destroyed by now, so the fixture must not keep a pointer to it.
  script = nullptr;
  // The dictionary's two buffers and its stream go first, then the two services, then the object's
  // own block. Both owner references outlast that block.
  EXPECT_EQ(Tail(host.calls, 9),
            (std::vector<std::string>{"FreeBlock", "FreeBlock", "CloseStream", "Stream.Release", "ValueService.Release",
                                      "UtilityService.Release", "FreeBlock", "Owner.Release", "Owner.Release"}));
}

}  // namespace
}  // namespace lexiprobe::testing
