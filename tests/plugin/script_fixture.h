#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/frame/object_factories.h"
#include "plugin/script/message_table.h"
#include "plugin/script/script_object.h"
#include "tests/support/dict_image.h"
#include "tests/support/fake_host.h"

namespace lexiprobe::testing {

// A script object made by its factory on a fake host, driven through Call
// as a host drives it. Every test ends with everything given back.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    void* object = nullptr;
    ASSERT_EQ(CreateScriptObject(&host.owner, &object), kOk);
    script = static_cast<ScriptObject*>(object);
    objectBlocks = host.allocator.live.size();
    host.calls.clear();
  }

  void TearDown() override {
    host.ClearFailures();
    if (script != nullptr) {
      EXPECT_EQ(script->Release(), 0);
    }
    EXPECT_TRUE(host.AllGivenBack());
  }

  // One call; the result value as the script would see it.
  HostValue Run(std::int32_t selector, std::vector<HostValue> arguments) {
    FakeHost::Call call = host.MakeCall(selector, std::move(arguments));
    EXPECT_EQ(script->Call(call.get()), kOk) << "Call must always return 0";
    return call.record.result;
  }

  HostValue Open(const std::string& path) { return Run(kSelectorOpenDict, {host.values.String(path)}); }
  HostValue Close() { return Run(kSelectorCloseDict, {}); }
  HostValue Check(const std::string& word) { return Run(kSelectorCheckWord, {host.values.String(word)}); }

  // Opens `bytes` as /dicts/test.lpd and expects success.
  void OpenImage(std::vector<unsigned char> bytes, const std::string& path = "/dicts/test.lpd") {
    host.files[path] = std::move(bytes);
    const HostValue result = Open(path);
    ASSERT_EQ(result.kind, kFakeVoid) << "open failed with " << result.payload;
    ASSERT_EQ(script->dictOpen, 1);
    host.calls.clear();
  }

  // No block, stream or file object of a dictionary is held.
  ::testing::AssertionResult DictStateGivenBack() const {
    if (host.allocator.live.size() != objectBlocks) {
      return ::testing::AssertionFailure() << host.allocator.live.size() - objectBlocks << " block(s) held";
    }
    if (!host.liveStreams.empty()) return ::testing::AssertionFailure() << "a stream is alive";
    if (!host.liveFiles.empty()) return ::testing::AssertionFailure() << "a file object is alive";
    return ::testing::AssertionSuccess();
  }

  FakeHost host;
  ScriptObject* script = nullptr;
  std::size_t objectBlocks = 0;
};

inline HostValue IntegerResult(std::int32_t n) { return FakeValueService::Integer(n); }

}  // namespace lexiprobe::testing

namespace lexiprobe {

inline bool operator==(const HostValue& a, const HostValue& b) { return a.kind == b.kind && a.payload == b.payload; }

inline std::ostream& operator<<(std::ostream& out, const HostValue& v) {
  return out << "{kind " << v.kind << ", payload " << v.payload << "}";
}

}  // namespace lexiprobe
