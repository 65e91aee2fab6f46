/*
 * Tests the life of an owner object, from creation out of a class form to its destruction, and
 * what a plug-in can read from it. The class callbacks get nothing but the instance pointer, so
 * they report through gLog, which the fixture points at its own log while a test runs. Create runs
 * the first callback on the instance memory and hands on its result; destroying the owner runs the
 * second on the same pointer.
 */
#include "minihost/owner_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "minihost/host_allocator.h"
#include "minihost/host_callback.h"
#include "minihost/utility_service.h"
#include "minihost/value_service.h"

namespace lexiprobe::minihost::testing {
namespace {

// What the class callbacks saw, for the test to check.
struct CallbackLog {
  std::vector<void*> created;
  std::vector<void*> destroyed;
  Result createResult = kOk;
};
CallbackLog* gLog = nullptr;

Result LP_CALL RecordCreate(void* instance) {
  gLog->created.push_back(instance);
  return gLog->createResult;
}

void LP_CALL RecordDestroy(void* instance) { gLog->destroyed.push_back(instance); }

class OwnerObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }

  CallbackLog log;
  HostAllocator allocator;
  ValueService values;
  UtilityService utility;
  LiveObjectCounts live;
  OpenedFiles opened;
  // Built from the four members above, which must stay declared before it, since members are
  // initialised in declaration order.
  HostCallback callback{values, utility, live, opened};
  const ClassForm form{24, RecordCreate, RecordDestroy};
};

TEST_F(OwnerObjectTest, PluginReadsCallbackAndAllocatorFromWordsThreeAndFour) {
  std::unique_ptr<OwnerObject> owner;
  ASSERT_EQ(OwnerObject::Create(form, &callback, &allocator, &owner), kOk);
  lexiprobe::OwnerObject* seen = owner.get();
  EXPECT_EQ(OwnerCallback(seen), &callback);
  EXPECT_EQ(OwnerAllocator(seen), &allocator);
  const auto* words = reinterpret_cast<const OwnerObjectWords*>(seen);
  EXPECT_EQ(words->hostWord, owner->instance());
  // Word 1 is the table the plug-in calls through.
  EXPECT_EQ(seen->AddRef(), 2);
  // The count starts at 1, so this gives back only the reference just taken and the unique_ptr
  // still has an object to delete.
  EXPECT_EQ(seen->Release(), 1);
}

TEST_F(OwnerObjectTest, RunsTheClassCallbacksOnItsInstanceMemory) {
  std::unique_ptr<OwnerObject> owner;
  ASSERT_EQ(OwnerObject::Create(form, &callback, &allocator, &owner), kOk);
  void* instance = owner->instance();
  EXPECT_EQ(owner->instanceSize(), 24u);
  ASSERT_EQ(log.created, std::vector<void*>{instance});
  // RecordCreate writes nothing to the instance, so zeros here come from the host having cleared
  // the memory.
  const std::vector<unsigned char> zeroed(24, 0);
  EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(instance),
                                       static_cast<unsigned char*>(instance) + 24),
            zeroed);
  EXPECT_TRUE(log.destroyed.empty());
  owner.reset();
  EXPECT_EQ(log.destroyed, std::vector<void*>{instance});
  EXPECT_EQ(allocator.liveBlocks(), 0u) << "instance memory is the host's own, not the plug-in's";
}

TEST_F(OwnerObjectTest, AFailingCreateCallbackFailsTheInstance) {
  log.createResult = 1234;
  std::unique_ptr<OwnerObject> owner;
  EXPECT_EQ(OwnerObject::Create(form, &callback, &allocator, &owner), 1234);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(log.created.size(), 1u);
  EXPECT_TRUE(log.destroyed.empty()) << "nothing was created to destroy";
}

TEST_F(OwnerObjectTest, OffersNoInterfaceOfItsOwn) {
  std::unique_ptr<OwnerObject> owner;
  ASSERT_EQ(OwnerObject::Create(ClassForm{}, &callback, &allocator, &owner), kOk);
  // Starts out non-null, pointing at itself, so that the null below proves the refused query
  // cleared it.
  void* object = &object;
  EXPECT_NE(owner->QueryInterface(nullptr, &object), kOk);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(owner->refCount(), 1);
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
