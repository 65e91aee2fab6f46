/*
 * Checks how the plugin's interface objects are created, counted and destroyed, against a fake
 * host that records calls and can be told to fail. The factory table runs the common rules on both
 * object kinds; the remaining tests use CreateScriptObject alone. A typical test notes
 * liveObjectCount, calls a factory with the host's owner, then compares the counts and asks the
 * host whether everything came back. The new-handler is process-wide state, so the tests that
 * replace it hold a NewHandlerGuard.
 */
#include <gtest/gtest.h>

#include <new>

#include "plugin/frame/frame_codes.h"
#include "plugin/frame/live_objects.h"
#include "plugin/frame/object_factories.h"
#include "plugin/frame/registration_object.h"
#include "plugin/host/plugin_identifiers.h"
#include "plugin/script/script_object.h"
#include "tests/support/fake_host.h"

namespace lexiprobe::testing {
namespace {

using Factory = Result(LP_CALL*)(OwnerObject*, void**);

struct FactoryCase {
  const char* name;
  Factory factory;
};

const FactoryCase kFactories[] = {
    {"registration object", CreateRegistrationObject},
    {"script object", CreateScriptObject},
};

// Restores the process's new-handler whatever a test installed.
class NewHandlerGuard {
 public:
  NewHandlerGuard() : saved_(std::get_new_handler()) {}
  ~NewHandlerGuard() { std::set_new_handler(saved_); }

 private:
  std::new_handler saved_;
};

TEST(InterfaceObject, ReferenceCountsFollowTheOwnersReferencesExactly) {
  for (const FactoryCase& kind : kFactories) {
    SCOPED_TRACE(kind.name);
    FakeHost host;
    // Compared by difference, so the result does not depend on what else is alive in the process.
    const std::int32_t liveBefore = liveObjectCount;
    void* object = nullptr;
    ASSERT_EQ(kind.factory(&host.owner, &object), kOk);
    auto* base = static_cast<InterfaceBase*>(object);
    // The first 1 is there before the factory runs; a new object with count 1 adds two. The AddRef
    // below takes the object to 2 and the owner to 1 + 3, so one owner reference is held per
    // object reference and one more for the object's lifetime. The last Release must return both.
    EXPECT_EQ(host.owner.refs, 1 + 2);
    EXPECT_EQ(liveObjectCount, liveBefore + 1);
    EXPECT_EQ(host.allocator.live.size(), 1u);

    EXPECT_EQ(base->AddRef(), 2);
    EXPECT_EQ(host.owner.refs, 1 + 3);
    EXPECT_EQ(base->Release(), 1);
    EXPECT_EQ(host.owner.refs, 1 + 2);
    EXPECT_EQ(liveObjectCount, liveBefore + 1);

    EXPECT_EQ(base->Release(), 0);
    EXPECT_EQ(liveObjectCount, liveBefore);
    EXPECT_TRUE(host.AllGivenBack());
  }
}

TEST(InterfaceObject, QueryInterfaceIsAnsweredByTheOwner) {
  for (const FactoryCase& kind : kFactories) {
    SCOPED_TRACE(kind.name);
    FakeHost host;
    void* object = nullptr;
    ASSERT_EQ(kind.factory(&host.owner, &object), kOk);
    auto* base = static_cast<InterfaceBase*>(object);
    int answer = 0;
    host.owner.queryResult = 0x1234;
    host.owner.queryObject = &answer;
    // Both identifiers must give the owner's code and pointer: the object passes the question on,
    // even for the interface it implements itself.
    for (const Identifier& id : {ScriptInterfaceId, Identifier{}}) {
      void* out = nullptr;
      EXPECT_EQ(base->QueryInterface(&id, &out), 0x1234);
      EXPECT_EQ(out, &answer);
    }
    EXPECT_EQ(base->Release(), 0);
    EXPECT_TRUE(host.AllGivenBack());
  }
}

TEST(InterfaceObject, NoMemoryWithoutANewHandlerTakesNothing) {
  NewHandlerGuard guard;
  std::set_new_handler(nullptr);
  for (const FactoryCase& kind : kFactories) {
    SCOPED_TRACE(kind.name);
    FakeHost host;
    host.FailAlways(Op::AllocBlock);
    const std::int32_t liveBefore = liveObjectCount;
    // Starts non-null so that the check below proves the factory wrote null on failure.
    void* object = &host;
    EXPECT_EQ(kind.factory(&host.owner, &object), HostErrOutOfMemory);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(host.Count(Op::AllocBlock), 1);
    EXPECT_EQ(liveObjectCount, liveBefore);
    EXPECT_TRUE(host.AllGivenBack());
  }
}

// A new-handler is a plain function pointer, so the lambda below cannot capture and reaches the
// test's host and counter through these globals.
FakeHost* handlerHost = nullptr;
int handlerCalls = 0;

TEST(InterfaceObject, ANewHandlerThatFreesMemoryLetsTheNextRequestSucceed) {
  NewHandlerGuard guard;
  FakeHost host;
  handlerHost = &host;
  handlerCalls = 0;
  std::set_new_handler([] {
    ++handlerCalls;
    handlerHost->ClearFailures();
  });
  // The first AllocBlock fails, the handler lifts the failure and the second succeeds, hence one
  // handler call and two requests.
  host.FailAlways(Op::AllocBlock);
  void* object = nullptr;
  ASSERT_EQ(CreateScriptObject(&host.owner, &object), kOk);
  EXPECT_EQ(handlerCalls, 1);
  EXPECT_EQ(host.Count(Op::AllocBlock), 2);
  EXPECT_EQ(static_cast<ScriptObject*>(object)->Release(), 0);
  EXPECT_TRUE(host.AllGivenBack());
}

TEST(InterfaceObject, ANewHandlerThatThrowsEndsTheRequestAsFailed) {
  NewHandlerGuard guard;
  // The exception has to end inside the factory, which reports it as a result code like any other
  // lack of memory.
  std::set_new_handler([] { throw std::bad_alloc(); });
  FakeHost host;
  host.FailAlways(Op::AllocBlock);
  const std::int32_t liveBefore = liveObjectCount;
  void* object = &host;
  EXPECT_EQ(CreateScriptObject(&host.owner, &object), HostErrOutOfMemory);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(liveObjectCount, liveBefore);
  EXPECT_TRUE(host.AllGivenBack());
}

// The value service is asked for first. If it is missing, the utility service is not requested
// (0); if the utility service is missing, it was requested once (1) and the value service already
// held must go back. A null service answered with kOk counts as missing too.
TEST(ScriptObjectConstruction, AMissingServiceDestroysTheHalfBuiltObject) {
  struct Case {
    const char* name;
    Op fails;
    Result code;  // what the callback's QueryInterface answers
    int utilityRequests;
  } cases[] = {
      {"no value service", Op::QueryValueService, kFakeFailure, 0},
      {"value service null with success", Op::QueryValueService, kOk, 0},
      {"no utility service", Op::QueryUtilityService, kFakeFailure, 1},
      {"utility service null with success", Op::QueryUtilityService, kOk, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.Fail(c.fails, 1, c.code);
    const std::int32_t liveBefore = liveObjectCount;
    void* object = &host;
    EXPECT_EQ(CreateScriptObject(&host.owner, &object), HostErrNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(host.Count(Op::QueryUtilityService), c.utilityRequests);
    // The one service obtained, if any, is released exactly once.
    EXPECT_EQ(host.CallsStartingWith("ValueService.Release").size(), c.utilityRequests == 1 ? 1u : 0u);
    EXPECT_EQ(liveObjectCount, liveBefore);
    EXPECT_TRUE(host.AllGivenBack());
  }
}

TEST(ScriptObjectConstruction, HoldsBothServicesUntilDestroyed) {
  FakeHost host;
  void* object = nullptr;
  ASSERT_EQ(CreateScriptObject(&host.owner, &object), kOk);
  auto* script = static_cast<ScriptObject*>(object);
  EXPECT_EQ(host.values.refs, 2);
  EXPECT_EQ(host.utility.refs, 2);
  EXPECT_EQ(script->dictOpen, 0);
  EXPECT_EQ(script->refCount, 1);
  EXPECT_EQ(script->owner, &host.owner);
  EXPECT_EQ(script->Release(), 0);
  EXPECT_TRUE(host.AllGivenBack());
}

}  // namespace
}  // namespace lexiprobe::testing
