/*
 * Calls the module's exported functions as a host would and checks their result codes, what they
 * write to their out arguments and which host calls they make. Class and interface identifiers
 * select an entry of the plugin's catalogue, and the objects obtained are used and released
 * through their interfaces. The last test walks that catalogue directly, with callbacks that log
 * each visit into a Walk. The unload test reads the process-wide liveObjectCount, so it depends on
 * the other tests releasing what they create.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plugin/frame/class_catalogue.h"
#include "plugin/frame/frame_codes.h"
#include "plugin/frame/live_objects.h"
#include "plugin/host/module_exports.h"
#include "plugin/host/plugin_identifiers.h"
#include "plugin/host/registration_interface.h"
#include "plugin/host/script_interface.h"
#include "tests/support/fake_host.h"

extern "C" {
// Parameter types are not part of a C symbol name, so linking alone does not catch a mismatch; a
// changed signature has to be changed here as well.
lexiprobe::Result LP_CALL DllGetClassInfo(lexiprobe::HostAllocator*, lexiprobe::ClassInfoRecord**);
lexiprobe::Result LP_CALL DllGetClassForm(const lexiprobe::Identifier*, std::uint32_t*,
                                          lexiprobe::ClassCreateCallback*, lexiprobe::ClassDestroyCallback*);
lexiprobe::Result LP_CALL DllGetInterface(lexiprobe::OwnerObject*, const lexiprobe::Identifier*,
                                          const lexiprobe::Identifier*, void**);
lexiprobe::Result LP_CALL DllGetClassObject(const void*, const void*, void**);
lexiprobe::Result LP_CALL DllCanUnloadNow();
}

namespace lexiprobe::testing {
namespace {

// Compares raw bytes and so does not rely on IdentifiersEqual, which is itself under test.
bool Same(const Identifier& a, const Identifier& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr Identifier kOtherId = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

TEST(Identifiers, PluginClassIdHasItsDocumentedBytes) {
  // Compared as memory, so the test pins the byte order of the fields as well as their values.
  const unsigned char bytes[16] = {0x19, 0x2B, 0x7C, 0x5E, 0x3D, 0x4A, 0x08, 0x4F,
                                   0x9C, 0x61, 0x2D, 0x8B, 0x7E, 0x0A, 0x4F, 0x93};
  EXPECT_EQ(std::memcmp(&PluginClassId, bytes, 16), 0);
}

TEST(Identifiers, EqualOnlyWhenAllFourWordsMatch) {
  EXPECT_EQ(IdentifiersEqual(&PluginClassId, &PluginClassId), 1);
  // Flips the lowest bit of one byte at a time. A comparison that skipped one of the four words
  // would miss four of the sixteen changes.
  for (int byte = 0; byte < 16; ++byte) {
    Identifier changed = PluginClassId;
    reinterpret_cast<unsigned char*>(&changed)[byte] ^= 0x01;
    EXPECT_EQ(IdentifiersEqual(&PluginClassId, &changed), 0) << "byte " << byte;
  }
}

TEST(ClassForm, ThePluginClassOrANullIdentifierGivesItsForm) {
  // A null class identifier stands for the plugin class. The cast is needed because both list
  // elements must have the same type for the loop to deduce one.
  for (const Identifier* id : {&PluginClassId, static_cast<const Identifier*>(nullptr)}) {
    std::uint32_t size = 0;
    ClassCreateCallback create = nullptr;
    ClassDestroyCallback destroy = nullptr;
    ASSERT_EQ(DllGetClassForm(id, &size, &create, &destroy), kOk);
    EXPECT_EQ(size, 24u);
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    // The caller supplies the storage, exactly as many bytes as the form reported; create fills it
    // in place and destroy must follow on the same bytes.
    unsigned char instance[24] = {};
    EXPECT_EQ(create(instance), kOk);
    destroy(instance);
  }
}

TEST(ClassForm, AnotherClassLeavesTheOutArgumentsAlone) {
  std::uint32_t size = 77;
  // Marker values that are compared but not called; they would show a write to either argument.
  auto create = reinterpret_cast<ClassCreateCallback>(0x1);
  auto destroy = reinterpret_cast<ClassDestroyCallback>(0x2);
  EXPECT_EQ(DllGetClassForm(&kOtherId, &size, &create, &destroy), HostErrNoClass);
  EXPECT_EQ(size, 77u);
  EXPECT_EQ(create, reinterpret_cast<ClassCreateCallback>(0x1));
  EXPECT_EQ(destroy, reinterpret_cast<ClassDestroyCallback>(0x2));
}

// Each object is exercised through its own interface, which proves that the identifier picked the
// right factory. The class is given once by identifier and once as null, with the same outcome.
TEST(GetInterface, MakesEachInterfaceObjectOfTheCatalogue) {
  FakeHost host;
  for (const Identifier* cls : {&PluginClassId, static_cast<const Identifier*>(nullptr)}) {
    void* object = nullptr;
    ASSERT_EQ(DllGetInterface(&host.owner, cls, &ScriptInterfaceId, &object), kOk);
    auto* script = static_cast<ScriptInterface*>(object);
    // A script object: it answers a call of LP_GetErrorString.
    FakeHost::Call call = host.MakeCall(3, {FakeValueService::Integer(9005)});
    EXPECT_EQ(script->Call(call.get()), kOk);
    EXPECT_EQ(host.values.TextOf(call.record.result), "Word is too long");
    EXPECT_EQ(script->Release(), 0);

    ASSERT_EQ(DllGetInterface(&host.owner, cls, &RegistrationInterfaceId, &object), kOk);
    auto* registration = static_cast<RegistrationInterface*>(object);
    EXPECT_EQ(registration->Register(&host.registry, &host.pluginEntry), kOk);
    EXPECT_EQ(registration->Release(), 0);
  }
  EXPECT_TRUE(host.AllGivenBack());
}

// When no catalogue entry matches, the out pointer keeps its old value and the host sees no call.
// This differs from a factory that ran and failed, which sets the pointer to null.
TEST(GetInterface, UnknownInterfacesAndClassesRunNoFactory) {
  struct Case {
    const char* name;
    const Identifier* cls;
    const Identifier* iid;
  } cases[] = {
      {"class factory interface", &PluginClassId, &ClassFactoryInterfaceId},
      {"another interface", &PluginClassId, &kOtherId},
      {"another class", &kOtherId, &ScriptInterfaceId},
  };
  for (const Case& c : cases) {
    FakeHost host;
    void* object = &host;
    EXPECT_EQ(DllGetInterface(&host.owner, c.cls, c.iid, &object), HostErrNoInterface) << c.name;
    EXPECT_EQ(object, &host) << c.name;
    EXPECT_TRUE(host.calls.empty()) << c.name;
  }
}

TEST(GetInterface, PassesAFactorysFailureBack) {
  FakeHost host;
  host.Fail(Op::QueryValueService);
  void* object = &host;
  // This is the same code an unknown interface gives; the null pointer checked next is what shows
  // that the factory ran.
  EXPECT_EQ(DllGetInterface(&host.owner, &PluginClassId, &ScriptInterfaceId, &object), HostErrNoInterface);
  EXPECT_EQ(object, nullptr);
  host.FailAlways(Op::AllocBlock);
  EXPECT_EQ(DllGetInterface(&host.owner, &PluginClassId, &RegistrationInterfaceId, &object), HostErrOutOfMemory);
  EXPECT_TRUE(host.AllGivenBack());
}

TEST(ClassInfo, OneAllocationOfFourRecordsEndedByTheTerminator) {
  FakeHost host;
  ClassInfoRecord* records = nullptr;
  ASSERT_EQ(DllGetClassInfo(&host.allocator, &records), kOk);
  // Four records of 40 bytes, each two 16-byte identifiers and two 4-byte versions, make 160. The
  // whole call list is compared, so filling the records may not involve the host again.
  EXPECT_EQ(host.calls, std::vector<std::string>{"AllocBlock(160)"});
  ASSERT_NE(records, nullptr);
  const Identifier* interfaces[] = {&ClassFactoryInterfaceId, &RegistrationInterfaceId, &ScriptInterfaceId};
  const std::uint32_t versions[] = {1, 0x01000080, 0x01000080};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Same(records[i].classId, PluginClassId));
    EXPECT_EQ(records[i].classVersion, 0x01000080u);
    EXPECT_TRUE(Same(records[i].interfaceId, *interfaces[i]));
    EXPECT_EQ(records[i].interfaceVersion, versions[i]);
  }
  // Only the identifiers mark the end of the list. A reader must not test the versions, because
  // the terminator leaves them unwritten.
  EXPECT_TRUE(Same(records[3].classId, Identifier{}));
  EXPECT_TRUE(Same(records[3].interfaceId, Identifier{}));
  // The terminator's versions are what the allocator handed out.
  EXPECT_EQ(records[3].classVersion, 0xA5A5A5A5u);
  EXPECT_EQ(records[3].interfaceVersion, 0xA5A5A5A5u);
  // The array belongs to the caller, who returns it as one block to the allocator that was passed
  // in.
  host.allocator.FreeBlock(records);
  EXPECT_TRUE(host.AllGivenBack());
}

TEST(ClassInfo, NoMemoryGivesNullAndNoFillingPass) {
  FakeHost host;
  host.FailAlways(Op::AllocBlock);
  auto* records = reinterpret_cast<ClassInfoRecord*>(&host);
  EXPECT_EQ(DllGetClassInfo(&host.allocator, &records), HostErrOutOfMemory);
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(host.Count(Op::AllocBlock), 1);
}

TEST(Unload, AllowedExactlyWhenNoInterfaceObjectLives) {
  // An absolute zero is needed here, since DllCanUnloadNow looks at the total; an object left
  // alive by an earlier test would make the next check fail.
  ASSERT_EQ(liveObjectCount, 0);
  EXPECT_EQ(DllCanUnloadNow(), kOk);
  FakeHost host;
  void* script = nullptr;
  void* registration = nullptr;
  ASSERT_EQ(DllGetInterface(&host.owner, &PluginClassId, &ScriptInterfaceId, &script), kOk);
  ASSERT_EQ(DllGetInterface(&host.owner, &PluginClassId, &RegistrationInterfaceId, &registration), kOk);
  EXPECT_EQ(DllCanUnloadNow(), HostErrInUse);
  // Releasing one of two objects is not enough: the answer changes only with the last one.
  static_cast<InterfaceBase*>(script)->Release();
  EXPECT_EQ(DllCanUnloadNow(), HostErrInUse);
  static_cast<InterfaceBase*>(registration)->Release();
  EXPECT_EQ(DllCanUnloadNow(), kOk);
}

TEST(ClassObject, IsNeverOffered) {
  // Pointing the variable at itself gives a distinctive value, so the final check shows it was
  // left alone.
  void* out = &out;
  EXPECT_EQ(DllGetClassObject(nullptr, nullptr, nullptr), HostErrNoClass);
  EXPECT_EQ(DllGetClassObject(&PluginClassId, &ScriptInterfaceId, &out), HostErrNoClass);
  EXPECT_EQ(out, &out);
}

// A walk's log of visits, stopping where told.
struct Walk {
  std::vector<std::string> visits;
  int stopAt = -1;  // visit number (from 0) that returns nonzero
  Result stopValue = 0;
};

// The visit is logged before the stop test, so size minus one is its number from 0. With stopAt 1,
// the second visit makes the size 2 and returns stopValue. The cast to int keeps the comparison
// with the default -1 signed.
Result LogClass(const Identifier*, std::uint32_t, std::uint32_t size, ClassCreateCallback, ClassDestroyCallback,
                void* context) {
  auto* walk = static_cast<Walk*>(context);
  walk->visits.push_back("class " + std::to_string(size));
  return static_cast<int>(walk->visits.size()) - 1 == walk->stopAt ? walk->stopValue : 0;
}

Result LogInterface(const Identifier*, std::uint32_t, const Identifier* iid, std::uint32_t, InterfaceFactory,
                    void* context) {
  auto* walk = static_cast<Walk*>(context);
  walk->visits.push_back(Same(*iid, RegistrationInterfaceId) ? "registration" : "script");
  return static_cast<int>(walk->visits.size()) - 1 == walk->stopAt ? walk->stopValue : 0;
}

// A nonzero callback result ends the walk and becomes its result. A filter that matches no class
// gives 0 and no visits, and a null callback skips that kind of visit. Stopping at visit 2, the
// last one, logs the same visits as a full walk, so only the returned 7 tells them apart.
TEST(WalkCatalogue, VisitsTheClassThenItsInterfacesAndStopsOnRequest) {
  struct Case {
    const Identifier* filter;
    bool classes;
    bool interfaces;
    int stopAt;
    Result expected;
    std::vector<std::string> visits;
  } cases[] = {
      {nullptr, true, true, -1, 0, {"class 24", "registration", "script"}},
      {&PluginClassId, false, true, -1, 0, {"registration", "script"}},
      {&kOtherId, true, true, -1, 0, {}},
      {nullptr, true, true, 0, 7, {"class 24"}},
      {nullptr, true, true, 1, 7, {"class 24", "registration"}},
      {nullptr, true, true, 2, 7, {"class 24", "registration", "script"}},
      {nullptr, true, false, -1, 0, {"class 24"}},
  };
  for (const Case& c : cases) {
    Walk walk;
    walk.stopAt = c.stopAt;
    walk.stopValue = 7;
    EXPECT_EQ(WalkCatalogue(c.filter, c.classes ? LogClass : nullptr, c.interfaces ? LogInterface : nullptr, &walk),
              c.expected);
    EXPECT_EQ(walk.visits, c.visits);
  }
}

}  // namespace
}  // namespace lexiprobe::testing
