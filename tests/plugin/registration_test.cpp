/*
 * Drives a registration object against a fake host and checks what it files: the load-control
 * option first, then the message table, both under the plug-in's class. RegisterOn creates the
 * object, runs Register and releases the object, leaving only Register's own calls in host.calls,
 * so that the tests can compare whole call sequences. The second test arms one fault at a time and
 * expects its code back, with no call after the failing one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "plugin/frame/object_factories.h"
#include "plugin/frame/registration_object.h"
#include "plugin/host/plugin_identifiers.h"
#include "plugin/script/message_table.h"
#include "tests/support/fake_host.h"

using ::testing::HasSubstr;

namespace lexiprobe::testing {
namespace {

bool Same(const Identifier& a, const Identifier& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Registers through a new object; afterwards the log holds Register's calls only.
Result RegisterOn(FakeHost& host) {
  void* object = nullptr;
  EXPECT_EQ(CreateRegistrationObject(&host.owner, &object), kOk);
  auto* registration = static_cast<RegistrationObject*>(object);
  host.calls.clear();
  const Result code = registration->Register(&host.registry, &host.pluginEntry);
  // Faults must be lifted before Release, so that giving the object back runs on a working host.
  // The log is copied first and restored at the end, which keeps calls made by Release out of it.
  host.ClearFailures();
  const std::vector<std::string> registerCalls = host.calls;
  EXPECT_EQ(registration->Release(), 0);
  EXPECT_TRUE(host.AllGivenBack());
  host.calls = registerCalls;
  return code;
}

TEST(Register, FilesTheLoadControlOptionThenTheMessageTable) {
  FakeHost host;
  EXPECT_EQ(RegisterOn(host), kOk);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"AddClassEntry", "PutValue(3,XtraLoadControlOptions)",
                                                  "AddClassEntry", "PutValue(9,msgTable)"}));
  ASSERT_EQ(host.filed.size(), 2u);
  const FiledValue& option = host.filed[0];
  EXPECT_TRUE(Same(option.classId, PluginClassId));
  EXPECT_TRUE(Same(option.interfaceId, LoadControlInterfaceId));
  // The recorded size is 0 even though the entry carries data; the message table below is filed
  // the same way.
  EXPECT_EQ(option.size, 0);
  std::int32_t value = 0;
  std::memcpy(&value, option.data.data(), 4);
  EXPECT_EQ(value, 3);

  const FiledValue& table = host.filed[1];
  EXPECT_TRUE(Same(table.classId, PluginClassId));
  EXPECT_TRUE(Same(table.interfaceId, ScriptInterfaceId));
  EXPECT_EQ(table.size, 0);
  const std::string text(table.data.begin(), table.data.end());
  EXPECT_EQ(text.back(), '\0');
  EXPECT_EQ(text.substr(0, 15), "xtra lexiProbe\n");
  EXPECT_THAT(text, HasSubstr("\n* LP_openDict string dictFilePath\n* LP_closeDict\n* LP_lexiProbe string input\n"
                              "* LP_GetErrorString integer code\n"));
  EXPECT_EQ(text, std::string(kMessageTable) + '\0') << "the module's own table, NUL included";
}

// A failing PutValue is logged but files nothing: in the last case four calls are logged and only
// the option is filed. That option stays filed, since no withdrawing call follows in the log.
TEST(Register, TheFirstFailureEndsRegistrationAndNothingIsWithdrawn) {
  struct Case {
    const char* name;
    Op fails;
    int nth;
    std::vector<std::string> calls;
    std::size_t filed;
  } cases[] = {
      {"first entry", Op::AddClassEntry, 1, {"AddClassEntry"}, 0},
      {"load-control option", Op::PutValue, 1, {"AddClassEntry", "PutValue(3,XtraLoadControlOptions)"}, 0},
      {"second entry",
       Op::AddClassEntry,
       2,
       {"AddClassEntry", "PutValue(3,XtraLoadControlOptions)", "AddClassEntry"},
       1},
      {"message table",
       Op::PutValue,
       2,
       {"AddClassEntry", "PutValue(3,XtraLoadControlOptions)", "AddClassEntry", "PutValue(9,msgTable)"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.Fail(c.fails, c.nth, Result(-99));
    // Fail counts from now: creating the object makes no registry call.
    EXPECT_EQ(RegisterOn(host), Result(-99));
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(host.filed.size(), c.filed);
  }
}

}  // namespace
}  // namespace lexiprobe::testing
