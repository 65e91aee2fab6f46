/*
 * Tests the value service, which makes integer and string values, renders them as text and
 * disposes of them. An integer carries its number in the payload, while a string's payload is a
 * handle to a slot kept in the service. Disposed slots are used again, so a copied value can
 * outlive its string; several tests check that such a stale handle cannot read, rewrite or free
 * the string that took over the slot.
 */
#include "minihost/value_service.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "minihost/host_codes.h"
#include "plugin/host/host_identifiers.h"

namespace lexiprobe::minihost::testing {
namespace {

// Returns the rendered text up to its first NUL, so a string with a NUL inside comes back cut
// short there. The capacity includes the terminator and must be at least 1.
std::string TextOf(ValueService& values, const HostValue& value, std::uint32_t capacity = 64) {
  std::string buffer(capacity, '#');
  EXPECT_EQ(values.CopyValueText(&value, &buffer[0], capacity), kOk);
  return buffer.substr(0, std::strlen(buffer.c_str()));
}

TEST(ValueService, IntegersRenderAsDecimalText) {
  // INT_MIN is the hard case: its magnitude does not fit in 32 signed bits, so negating it before
  // rendering would overflow.
  const struct {
    std::int32_t integer;
    const char* text;
  } cases[] = {{0, "0"}, {1, "1"}, {-1, "-1"}, {9008, "9008"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  ValueService values;
  for (const auto& c : cases) {
    HostValue value = ValueService::VoidValue();
    ASSERT_EQ(values.MakeIntegerValue(c.integer, &value), kOk);
    EXPECT_EQ(value.kind, ValueService::kInteger);
    EXPECT_EQ(value.payload, c.integer) << "the plug-in reads an integer's second word";
    EXPECT_EQ(TextOf(values, value), c.text);
    EXPECT_EQ(values.DisposeValue(&value), kOk);
  }
}

TEST(ValueService, StringsRoundTripAndDisposeFreesThem) {
  ValueService values;
  HostValue a = ValueService::VoidValue();
  HostValue b = ValueService::VoidValue();
  ASSERT_EQ(values.MakeStringValue("first", &a), kOk);
  // The explicit length of 7 carries the NUL and the four letters behind it; a plain C string
  // would end after two.
  ASSERT_EQ(values.MakeString(std::string_view("se\0cond", 7), &b), kOk);
  EXPECT_EQ(values.liveStrings(), 2u);
  EXPECT_EQ(TextOf(values, a), "first");
  ASSERT_NE(values.TextOf(b), nullptr);
  EXPECT_EQ(*values.TextOf(b), std::string("se\0cond", 7));
  EXPECT_EQ(values.DisposeValue(&a), kOk);
  // Disposing also resets the caller's value to void, so this variable no longer holds the handle.
  EXPECT_EQ(a.kind, ValueService::kVoid);
  EXPECT_EQ(values.DisposeValue(&b), kOk);
  EXPECT_EQ(values.liveStrings(), 0u);
  EXPECT_EQ(values.MakeStringValue(nullptr, &a), kHostErrInvalidArgument);
}

TEST(ValueService, CopyTruncatesAndAlwaysTerminates) {
  // The capacity counts the NUL: the nine letters are cut to eight at 9 and first fit whole at 10.
  const struct {
    std::uint32_t capacity;
    const char* copied;
  } cases[] = {{1, ""}, {2, "l"}, {5, "lexi"}, {9, "lexiprob"}, {10, "lexiprobe"}, {11, "lexiprobe"}};
  ValueService values;
  HostValue word = ValueService::VoidValue();
  HostValue number = ValueService::VoidValue();
  ASSERT_EQ(values.MakeStringValue("lexiprobe", &word), kOk);
  ASSERT_EQ(values.MakeIntegerValue(-12345, &number), kOk);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    // Longer than the largest capacity tried, so that the '#' left behind it shows any write too
    // far.
    std::string buffer(16, '#');
    ASSERT_EQ(values.CopyValueText(&word, &buffer[0], c.capacity), kOk);
    EXPECT_STREQ(buffer.c_str(), c.copied);
    EXPECT_EQ(buffer.substr(c.capacity), std::string(16 - c.capacity, '#')) << "wrote past the capacity";
  }
  // Four bytes leave room for three characters and the NUL, the minus sign included.
  EXPECT_EQ(TextOf(values, number, 4), "-12");
  values.DisposeValue(&word);
}

TEST(ValueService, CopyFailsOnValuesItCannotRender) {
  ValueService values;
  HostValue stale = ValueService::VoidValue();
  ASSERT_EQ(values.MakeStringValue("gone", &stale), kOk);
  // Copied before the disposal, which voids only the value it is given, so the copy still carries
  // the old handle.
  const HostValue kept = stale;
  ASSERT_EQ(values.DisposeValue(&stale), kOk);
  // The slot is reused: the old handle must not read the new string.
  HostValue reuser = ValueService::VoidValue();
  ASSERT_EQ(values.MakeStringValue("new", &reuser), kOk);

  const struct {
    const char* name;
    HostValue value;
  } cases[] = {
      {"void", ValueService::VoidValue()},
      {"disposed handle", kept},
      {"unknown handle", HostValue{ValueService::kString, 4711}},
      {"unknown kind", HostValue{99, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand, so that the NUL checked below must come from the failed copy.
    char buffer[8] = "#######";
    EXPECT_NE(values.CopyValueText(&c.value, buffer, sizeof buffer), kOk);
    EXPECT_EQ(buffer[0], '\0');
  }
  // The value itself is live and can be rendered, which leaves the capacity as the only reason to
  // fail.
  char buffer[1];
  EXPECT_NE(values.CopyValueText(&reuser, buffer, 0), kOk) << "no room for the NUL";
  HostValue disposedAgain = kept;
  EXPECT_NE(values.DisposeValue(&disposedAgain), kOk);
  EXPECT_EQ(values.liveStrings(), 1u) << "a stale dispose must not free the reused slot";
  values.DisposeValue(&reuser);
}

TEST(ValueService, FreedSlotsAreReused) {
  ValueService values;
  for (int round = 0; round < 1000; ++round) {
    HostValue value = ValueService::VoidValue();
    ASSERT_EQ(values.MakeString("word" + std::to_string(round % 7), &value), kOk);
    ASSERT_EQ(values.DisposeValue(&value), kOk);
  }
  // One string lives at a time, so a thousand rounds need a single slot.
  EXPECT_EQ(values.stringSlots(), 1u);
}

TEST(ValueService, SetTextRewritesALiveStringInPlaceOnly) {
  ValueService values;
  HostValue word = ValueService::VoidValue();
  ASSERT_EQ(values.MakeString("first", &word), kOk);
  const HostValue handle = word;
  // The 26 bytes are 20 characters, the inner NUL, the four of "word" and the literal's own
  // closing NUL, which is stored as well.
  ASSERT_EQ(values.SetText(word, std::string_view("a much longer second\0word", 26)), kOk);
  EXPECT_EQ(word.payload, handle.payload) << "the handle stays";
  EXPECT_EQ(*values.TextOf(word), std::string("a much longer second\0word", 26));
  ASSERT_EQ(values.SetText(word, "x"), kOk);
  EXPECT_EQ(TextOf(values, word), "x");
  EXPECT_EQ(values.liveStrings(), 1u);

  // Disposing through a copy leaves the old handle in word for the stale write below.
  HostValue disposed = word;
  ASSERT_EQ(values.DisposeValue(&disposed), kOk);
  HostValue reuser = ValueService::VoidValue();
  ASSERT_EQ(values.MakeString("new", &reuser), kOk);
  EXPECT_EQ(values.SetText(word, "stale"), kHostErrInvalidValue) << "a disposed handle writes nothing";
  EXPECT_EQ(TextOf(values, reuser), "new");
  HostValue number = ValueService::VoidValue();
  values.MakeIntegerValue(7, &number);
  EXPECT_EQ(values.SetText(number, "7"), kHostErrInvalidValue);
  values.DisposeValue(&reuser);
}

TEST(ValueService, AnswersToItsOwnIdentifierOnly) {
  ValueService values;
  void* object = nullptr;
  ASSERT_EQ(values.QueryInterface(&ValueServiceId, &object), kOk);
  // Cast to the interface type first, since a base class need not share the address of the whole
  // object.
  EXPECT_EQ(object, static_cast<lexiprobe::ValueService*>(&values));
  EXPECT_EQ(values.refCount(), 2);
  values.Release();
  // object still holds the pointer from the first query, so the null below shows that a refusal
  // clears it; the count shows that it takes no reference.
  EXPECT_NE(values.QueryInterface(&UtilityServiceId, &object), kOk);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(values.refCount(), 1);
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
