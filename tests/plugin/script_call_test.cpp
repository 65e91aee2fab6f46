/*
 * Runs the script object's methods through Call, as a host does, and checks the value each leaves
 * in the call's result. Call itself returns kOk whatever happens, so a failure shows only as an
 * integer code in that result, and a method with no answer leaves the result void. The log of the
 * fake host shows which value operations ran and in what order. A last test holds the message
 * table to its exact lines.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "plugin/frame/frame_codes.h"
#include "plugin/script/result_codes.h"
#include "tests/plugin/script_fixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace lexiprobe::testing {
namespace {

using CallTest = ScriptTest;

// With four methods, 4 is the first selector past the end and -1 the first below the start. The
// argument is not even converted to text, so the selector is rejected before any method begins.
TEST_F(CallTest, SelectorsOutsideTheTableRunNothingAndLeaveTheResult) {
  for (std::int32_t selector : {4, -1, 1000, INT32_MIN}) {
    EXPECT_EQ(Run(selector, {host.values.String("word")}), FakeValueService::Void());
  }
  EXPECT_EQ(host.Count(Op::CopyValueText), 0);
  EXPECT_TRUE(host.CallsStartingWith("MakeIntegerValue").empty());
  EXPECT_TRUE(host.CallsStartingWith("DisposeValue").empty());
}

TEST_F(CallTest, CloseLeavesTheResultWithOrWithoutADictionary) {
  EXPECT_EQ(Close(), FakeValueService::Void());
  // OpenImage empties the call log, so the final expectation covers the two closes after this
  // line; the first close is held only by its void result.
  OpenImage(WorkedExampleDict());
  EXPECT_EQ(Close(), FakeValueService::Void());
  EXPECT_EQ(script->dictOpen, 0);
  EXPECT_EQ(Close(), FakeValueService::Void());
  EXPECT_TRUE(host.CallsStartingWith("MakeIntegerValue").empty());
}

TEST_F(CallTest, AFailingMethodsCodeBecomesTheIntegerResultAfterTheOldValueIsDisposed) {
  EXPECT_EQ(Check("word"), IntegerResult(ErrNoDictOpen));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"DisposeValue", "MakeIntegerValue(9000)"}));

  host.calls.clear();
  // Opening makes other host calls before it fails, so only the last two log entries are compared:
  // the old result goes first, then the code replaces it.
  EXPECT_EQ(Open("/nowhere.lpd"), IntegerResult(ErrFileNotFound));
  EXPECT_EQ(host.calls.back(), "MakeIntegerValue(9006)");
  EXPECT_EQ(host.calls[host.calls.size() - 2], "DisposeValue");
}

// Each code is injected at two stages of opening, converting the path argument and handing the
// path to the file object. The value 0x80004005 arrives as the signed integer -2147467259, neither
// clamped nor mapped to one of the 9000 codes.
TEST_F(CallTest, HostCodesReachTheScriptUnchangedNegativeOnesIncluded) {
  for (Result code : {Result(-1), Result(0x80004005u), Result(12345)}) {
    host.Fail(Op::CopyValueText, 1, code);
    EXPECT_EQ(Open("/x.lpd"), IntegerResult(code));
    host.Fail(Op::SetFilePath, 1, code);
    EXPECT_EQ(Open("/x.lpd"), IntegerResult(code));
  }
}

// No dictionary is open, so the check has to report 9000, which needs both of the failing
// operations. The host still gets kOk, because a failure to write the result has no other way out.
TEST_F(CallTest, FailingDisposeOrMakeIntegerStillReturnsZeroToTheHost) {
  host.FailAlways(Op::DisposeValue);
  host.FailAlways(Op::MakeIntegerValue);
  FakeHost::Call call = host.MakeCall(kSelectorCheckWord, {host.values.String("word")});
  EXPECT_EQ(script->Call(call.get()), kOk);
}

// The known codes run from 9000 to 9008; 8999 and 9009 sit just outside either end, and zero and
// negative numbers must also get the fallback text.
TEST_F(CallTest, GetErrorStringGivesEveryCodeItsMessage) {
  struct Case {
    std::int32_t code;
    const char* message;
  } cases[] = {
      {9000, "No dictionary open"},
      {9001, "Could not create a file object, make sure the host's file services are installed"},
      {9002, "Index table could not be created, are you low on memory?"},
      {9003, "Could not open stream of dict"},
      {9004, "Could not read from stream"},
      {9005, "Word is too long"},
      {9006, "File could not be found, make sure to specify the full path"},
      {9007, "Could not create the read buffer, are you low on memory?"},
      {9008, "This dictionary file is incompatible"},
      {8999, "Unknown error"},
      {9009, "Unknown error"},
      {0, "Unknown error"},
      {-1, "Unknown error"},
      {INT32_MIN, "Unknown error"},
      {static_cast<std::int32_t>(0x80040004u), "Unknown error"},
  };
  for (const Case& c : cases) {
    const HostValue result = Run(kSelectorGetErrorString, {FakeValueService::Integer(c.code)});
    EXPECT_EQ(host.values.TextOf(result), c.message) << "code " << c.code;
  }
  // Read straight from the value, never converted; the dictionary untouched.
  EXPECT_EQ(host.Count(Op::CopyValueText), 0);
  EXPECT_EQ(host.Count(Op::DisposeValue), 0);
  EXPECT_EQ(script->dictOpen, 0);
}

TEST_F(CallTest, GetErrorStringReadsTheSecondWordOfAnyValueKind) {
  // A string value whose handle happens to be 9005 is read as the code 9005.
  const HostValue notAnInteger{kFakeString, 9005};
  EXPECT_EQ(host.values.TextOf(Run(kSelectorGetErrorString, {notAnInteger})), "Word is too long");
}

// A missing argument counts as code 0 or as empty text, depending on the method, and the argument
// list is not read, as the zero count of conversions at the end shows.
TEST_F(CallTest, MethodsWithoutArgumentValuesReadNothing) {
  // GetErrorString: code 0.
  EXPECT_EQ(host.values.TextOf(Run(kSelectorGetErrorString, {})), "Unknown error");
  // Open: the empty path, which the file object refuses with its own code.
  EXPECT_EQ(Run(kSelectorOpenDict, {}), IntegerResult(kFakeFailure));
  EXPECT_EQ(host.CallsStartingWith("SetFilePath"), std::vector<std::string>{"SetFilePath(,1)"});
  // Check: the empty word, no answer.
  OpenImage(WorkedExampleDict());
  EXPECT_EQ(Run(kSelectorCheckWord, {}), FakeValueService::Void());
  EXPECT_EQ(host.Count(Op::CopyValueText), 0);
}

TEST(MessageTable, DeclaresTheFourMethodsInSelectorOrder) {
  const std::string table = kMessageTable;
  EXPECT_THAT(table, Not(HasSubstr("\r")));
  // The loop below relies on this: without a final newline, find would return npos, and npos + 1
  // wraps to 0, so the split would start over endlessly. With it, the first line ends at index 14
  // and the next starts at 15.
  ASSERT_EQ(table.back(), '\n');
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < table.size();) {
    const std::size_t end = table.find('\n', start);
    lines.push_back(table.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "xtra lexiProbe");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // rest of the line is left free.
  EXPECT_EQ(lines[1].rfind("-- ", 0), 0u);
  EXPECT_EQ(lines[2], "* LP_openDict string dictFilePath");
  EXPECT_EQ(lines[3], "* LP_closeDict");
  EXPECT_EQ(lines[4], "* LP_lexiProbe string input");
  EXPECT_EQ(lines[5], "* LP_GetErrorString integer code");
}

}  // namespace
}  // namespace lexiprobe::testing
