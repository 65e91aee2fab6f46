/*
 * Asks HostCallback for services and objects and checks both the answers and the bookkeeping
 * behind them. The fixture's members are shared state: a service handed out gains a reference, and
 * a file object created raises the count in live until its last release. Each refused request must
 * leave those counts as they were, so the tests read them after the calls.
 */
#include "minihost/host_callback.h"

#include <gtest/gtest.h>

#include "minihost/file_object.h"
#include "minihost/host_codes.h"
#include "minihost/utility_service.h"
#include "minihost/value_service.h"
#include "plugin/host/host_identifiers.h"
#include "plugin/host/plugin_identifiers.h"

namespace lexiprobe::minihost::testing {
namespace {

class HostCallbackTest : public ::testing::Test {
 protected:
  ValueService values;
  UtilityService utility;
  LiveObjectCounts live;
  OpenedFiles opened;
  // Declared last because it is built from the four members above.
  HostCallback callback{values, utility, live, opened};
};

TEST_F(HostCallbackTest, ServesBothServicesWithAReference) {
  void* object = nullptr;
  ASSERT_EQ(callback.QueryInterface(&ValueServiceId, &object), kOk);
  EXPECT_EQ(object, static_cast<lexiprobe::ValueService*>(&values));
  ASSERT_EQ(callback.QueryInterface(&UtilityServiceId, &object), kOk);
  EXPECT_EQ(object, static_cast<lexiprobe::UtilityService*>(&utility));
  // One reference was there from the start and the query added one; the releases below give the
  // added ones back.
  EXPECT_EQ(values.refCount(), 2);
  EXPECT_EQ(utility.refCount(), 2);
  values.Release();
  utility.Release();
}

TEST_F(HostCallbackTest, RefusesOtherInterfacesWithNull) {
  for (const Identifier* id : {&FileObjectInterfaceId, &ScriptInterfaceId, static_cast<const Identifier*>(nullptr)}) {
    // The pointer starts out non-null, so finding null afterwards proves that the refusal wrote
    // it.
    void* object = &object;
    EXPECT_NE(callback.QueryInterface(id, &object), kOk);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(values.refCount(), 1);
  EXPECT_EQ(utility.refCount(), 1);
}

TEST_F(HostCallbackTest, CreatesFileObjectsOnlyForTheFileIdentifiers) {
  void* object = nullptr;
  ASSERT_EQ(callback.CreateHostObject(&FileObjectClassId, &FileObjectInterfaceId, &object), kOk);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(live.fileObjects, 1);
  auto* file = static_cast<lexiprobe::FileObject*>(object);
  void* same = nullptr;
  ASSERT_EQ(file->QueryInterface(&FileObjectInterfaceId, &same), kOk);
  EXPECT_EQ(same, object);
  // Creation gave one reference and QueryInterface a second, so the first release leaves 1 and the
  // second ends the object.
  EXPECT_EQ(file->Release(), 1);
  EXPECT_EQ(file->Release(), 0);
  EXPECT_EQ(live.fileObjects, 0);

  const struct {
    const char* name;
    const Identifier* classId;
    const Identifier* interfaceId;
  } refused[] = {
      {"swapped", &FileObjectInterfaceId, &FileObjectClassId},
      {"other class", &PluginClassId, &FileObjectInterfaceId},
      {"other interface", &FileObjectClassId, &ValueServiceId},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    object = &object;
    EXPECT_NE(callback.CreateHostObject(c.classId, c.interfaceId, &object), kOk);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(live.fileObjects, 0);
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
