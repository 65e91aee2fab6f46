// Every host operation on the paths of the class catalogue, object creation,
// registration, opening and a first lookup fails in turn, at its first call,
// its second, and so on until the path gets through without meeting the
// fault. Each run must give the documented code and leave the host as it
// was: no block, stream, file object or reference of the plug-in's held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "plugin/frame/frame_codes.h"
#include "plugin/frame/live_objects.h"
#include "plugin/host/module_exports.h"
#include "plugin/host/plugin_identifiers.h"
#include "plugin/host/registration_interface.h"
#include "plugin/script/message_table.h"
#include "plugin/script/result_codes.h"
#include "plugin/script/script_object.h"
#include "tests/support/dict_image.h"
#include "tests/support/fake_host.h"

extern "C" {
lexiprobe::Result LP_CALL DllGetClassInfo(lexiprobe::HostAllocator*, lexiprobe::ClassInfoRecord**);
lexiprobe::Result LP_CALL DllGetInterface(lexiprobe::OwnerObject*, const lexiprobe::Identifier*,
                                          const lexiprobe::Identifier*, void**);
}

namespace lexiprobe::testing {
namespace {

constexpr Op kAllOps[] = {
    Op::AllocBlock,     Op::CopyValueText,    Op::MakeIntegerValue, Op::MakeStringValue,
    Op::DisposeValue,   Op::QueryValueService, Op::QueryUtilityService, Op::CreateHostObject,
    Op::SetFilePath,    Op::CheckFileExists,  Op::GetFileStream,    Op::OpenStream,
    Op::ReadBytes,      Op::SeekTo,           Op::AddClassEntry,    Op::PutValue,
};

// A script's result value that nobody wrote.
constexpr std::int32_t kUntouched = INT_MIN;

const char* const kDictPath = "/dicts/a.lpd";
const char* const kOtherDictPath = "/dicts/b.lpd";

// One run of a path: a fresh host, the objects the path made.
struct Session {
  FakeHost host;
  void* object = nullptr;
  ClassInfoRecord* records = nullptr;

  Session() {
    host.files[kDictPath] = DictOfWords({"an", "and", "at", "be", "bee", "zebra"});
    host.files[kOtherDictPath] = DictOfWords({"other", "words"});
  }

  ScriptObject* script() { return static_cast<ScriptObject*>(static_cast<ScriptInterface*>(object)); }

  // The script's result value: 0 when no code was written, else the integer.
  std::int32_t Call(std::int32_t selector, const std::string& argument, bool voidIsZero) {
    FakeHost::Call call = host.MakeCall(selector, {host.values.String(argument)});
    script()->Call(call.get());
    if (call.record.result.kind == kFakeVoid) return voidIsZero ? 0 : kUntouched;
    return call.record.result.payload;
  }

  Result CreateScript() { return DllGetInterface(&host.owner, &PluginClassId, &ScriptInterfaceId, &object); }
  Result CreateRegistration() {
    return DllGetInterface(&host.owner, &PluginClassId, &RegistrationInterfaceId, &object);
  }
};

// What a path may answer when the n-th call of an operation failed. Empty:
// the path has no business calling that operation.
using Expectation = std::vector<std::int32_t> (*)(Op op, int nth);

struct Path {
  const char* name;
  void (*setup)(Session&);    // runs before the fault is armed
  std::int32_t (*step)(Session&);
  std::int32_t success;       // what the step answers with no fault
  Expectation expect;
};

void Nothing(Session&) {}

void MakeScript(Session& s) { ASSERT_EQ(s.CreateScript(), kOk); }

void MakeScriptAndOpen(Session& s) {
  MakeScript(s);
  ASSERT_EQ(s.Call(kSelectorOpenDict, kDictPath, true), 0);
}

void MakeRegistration(Session& s) { ASSERT_EQ(s.CreateRegistration(), kOk); }

std::int32_t ClassInfo(Session& s) {
  const Result code = DllGetClassInfo(&s.host.allocator, &s.records);
  EXPECT_EQ(code == kOk, s.records != nullptr) << "the record array is handed over only on success";
  return code;
}

std::int32_t CreateScriptStep(Session& s) {
  const Result code = s.CreateScript();
  EXPECT_EQ(code == kOk, s.object != nullptr) << "a failed creation hands out null";
  return code;
}

std::int32_t CreateRegistrationStep(Session& s) {
  const Result code = s.CreateRegistration();
  EXPECT_EQ(code == kOk, s.object != nullptr) << "a failed creation hands out null";
  return code;
}

std::int32_t RegisterStep(Session& s) {
  auto* registration = static_cast<RegistrationInterface*>(s.object);
  return registration->Register(&s.host.registry, &s.host.pluginEntry);
}

std::int32_t CreateAndOpenStep(Session& s) {
  const Result created = s.CreateScript();
  if (created != kOk) return created;
  const std::int32_t code = s.Call(kSelectorOpenDict, kDictPath, true);
  EXPECT_EQ(s.script()->dictOpen, code == 0 ? 1 : 0);
  return code;
}

std::int32_t ReopenStep(Session& s) {
  const std::int32_t code = s.Call(kSelectorOpenDict, kOtherDictPath, true);
  EXPECT_EQ(s.script()->dictOpen, code == 0 ? 1 : 0);
  return code;
}

// "zebra" has the last bucket of the file, so a seek that is ignored leaves
// the stream elsewhere.
std::int32_t LookupStep(Session& s) { return s.Call(kSelectorCheckWord, "Zebra", false); }

std::vector<std::int32_t> ExpectClassInfo(Op op, int nth) {
  if (op == Op::AllocBlock && nth == 1) return {HostErrOutOfMemory};
  return {};
}

std::vector<std::int32_t> ExpectScriptCreation(Op op, int nth) {
  if (nth != 1) return {};
  switch (op) {
    case Op::AllocBlock: return {HostErrOutOfMemory};
    case Op::QueryValueService:
    case Op::QueryUtilityService: return {HostErrNoInterface};
    default: return {};
  }
}

std::vector<std::int32_t> ExpectRegistrationCreation(Op op, int nth) {
  if (op == Op::AllocBlock && nth == 1) return {HostErrOutOfMemory};
  return {};
}

std::vector<std::int32_t> ExpectRegister(Op op, int nth) {
  if ((op == Op::AddClassEntry || op == Op::PutValue) && nth <= 2) return {kFakeFailure};
  return {};
}

// Opening after any creation calls: the read buffer is the first block,
// the index the second; both reads are 9004.
std::vector<std::int32_t> ExpectOpen(Op op, int nth) {
  switch (op) {
    case Op::AllocBlock:
      if (nth == 1) return {ErrReadBufferAlloc};
      if (nth == 2) return {ErrIndexAlloc};
      return {};
    case Op::ReadBytes:
      if (nth <= 2) return {ErrStreamRead};
      return {};
    default:
      break;
  }
  if (nth != 1) return {};
  switch (op) {
    case Op::CopyValueText:
    case Op::SetFilePath:
    case Op::GetFileStream: return {kFakeFailure};
    case Op::CreateHostObject: return {ErrNoFileObject};
    case Op::CheckFileExists: return {ErrFileNotFound};
    case Op::OpenStream: return {ErrStreamOpen};
    default: return {};
  }
}

std::vector<std::int32_t> ExpectCreateAndOpen(Op op, int nth) {
  if (op == Op::QueryValueService || op == Op::QueryUtilityService) return ExpectScriptCreation(op, nth);
  if (op == Op::AllocBlock) return nth == 1 ? std::vector<std::int32_t>{HostErrOutOfMemory} : ExpectOpen(op, nth - 1);
  return ExpectOpen(op, nth);
}

std::vector<std::int32_t> ExpectLookup(Op op, int nth) {
  if (nth != 1) return {};
  switch (op) {
    case Op::CopyValueText:
    case Op::ReadBytes: return {kFakeFailure};
    // A seek's result is not looked at: the read goes ahead wherever the
    // stream stands and the scan answers from what it read.
    case Op::SeekTo: return {0, 1, kFakeFailure};
    // Nor is the answer's: the result stays as the host handed it in.
    case Op::MakeIntegerValue: return {kUntouched};
    default: return {};
  }
}

const Path kPaths[] = {
    {"class catalogue", Nothing, ClassInfo, kOk, ExpectClassInfo},
    {"script object creation", Nothing, CreateScriptStep, kOk, ExpectScriptCreation},
    {"registration object creation", Nothing, CreateRegistrationStep, kOk, ExpectRegistrationCreation},
    {"registration", MakeRegistration, RegisterStep, kOk, ExpectRegister},
    {"creation and opening", Nothing, CreateAndOpenStep, 0, ExpectCreateAndOpen},
    {"opening over an open dictionary", MakeScriptAndOpen, ReopenStep, 0, ExpectOpen},
    {"first lookup", MakeScriptAndOpen, LookupStep, 1, ExpectLookup},
};

// Gives back what the path made, then checks that nothing is left.
void Teardown(Session& s, std::int32_t liveBefore) {
  s.host.ClearFailures();
  if (s.object != nullptr) {
    EXPECT_EQ(static_cast<InterfaceBase*>(s.object)->Release(), 0);
  }
  if (s.records != nullptr) s.host.allocator.FreeBlock(s.records);
  EXPECT_TRUE(s.host.AllGivenBack());
  EXPECT_EQ(liveObjectCount, liveBefore);
  EXPECT_EQ(s.host.registry.refs, 1);
  EXPECT_EQ(s.host.registryDict.refs, 1);
  EXPECT_EQ(s.host.pluginEntry.refs, 1);
}

std::string Show(const std::vector<std::int32_t>& codes) {
  std::string out;
  for (std::int32_t c : codes) out += (out.empty() ? "" : " or ") + std::to_string(c);
  return out;
}

class FaultSweep : public ::testing::TestWithParam<Path> {};

TEST_P(FaultSweep, EveryFailingCallGivesItsCodeAndLeavesNothingHeld) {
  const Path& path = GetParam();
  int faultsMet = 0;
  for (Op op : kAllOps) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::string(path.name) + ": call " + std::to_string(nth) + " of " + OpName(op) + " fails");
      ASSERT_LT(nth, 64) << "the path never got through";
      const std::int32_t liveBefore = liveObjectCount;
      Session s;
      path.setup(s);
      s.host.calls.clear();
      s.host.Fail(op, nth);
      const std::int32_t outcome = path.step(s);
      const bool met = s.host.Count(op) >= nth;
      Teardown(s, liveBefore);
      if (!met) {
        EXPECT_EQ(outcome, path.success) << "without meeting the fault the path succeeds";
        break;
      }
      ++faultsMet;
      const std::vector<std::int32_t> allowed = path.expect(op, nth);
      if (allowed.empty()) {
        ADD_FAILURE() << "the path made a call it has no business making (it answered " << outcome << ")";
      } else {
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), outcome), allowed.end())
            << "answered " << outcome << ", expected " << Show(allowed);
      }
    }
  }
  EXPECT_GT(faultsMet, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, FaultSweep, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name.push_back(*c);
                           }
                           return name;
                         });

// A fault at every position of the whole life of a script instance (made,
// opened, checked, reopened, closed, given back), whatever operation stands
// there: each run ends with everything given back, and the script's answers
// are codes, 0 or 1, never anything else.
TEST(FaultSweepAnyOperation, AWholeInstanceLifeLeavesNothingHeld) {
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE("fallible call " + std::to_string(nth) + " fails");
    ASSERT_LT(nth, 200);
    const std::int32_t liveBefore = liveObjectCount;
    Session s;
    s.host.calls.clear();
    s.host.FailNthFallible(nth);
    std::vector<std::int32_t> answers;
    if (s.CreateScript() == kOk) {
      answers.push_back(s.Call(kSelectorOpenDict, kDictPath, true));
      answers.push_back(s.Call(kSelectorCheckWord, "and", false));
      answers.push_back(s.Call(kSelectorCheckWord, "zebra", false));
      answers.push_back(s.Call(kSelectorOpenDict, kOtherDictPath, true));
      answers.push_back(s.Call(kSelectorCheckWord, "words", false));
      answers.push_back(s.Call(kSelectorCloseDict, "", true));
    }
    // Count the fallible calls made; the run met its fault if there were at
    // least nth of them.
    int fallible = 0;
    for (Op op : kAllOps) fallible += s.host.Count(op);
    Teardown(s, liveBefore);
    for (std::int32_t a : answers) {
      const bool plausible = a == 0 || a == 1 || a == kUntouched || a == kFakeFailure || (a >= 9000 && a <= 9008);
      EXPECT_TRUE(plausible) << "answer " << a;
    }
    if (fallible < nth) {
      EXPECT_EQ(answers, (std::vector<std::int32_t>{0, 1, 1, 0, 1, 0}));
      break;
    }
  }
}

}  // namespace
}  // namespace lexiprobe::testing
