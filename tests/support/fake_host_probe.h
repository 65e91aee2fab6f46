#pragma once

// A script object on the recording fake host, driven through Call as a host
// drives it, each answer held against the reference model: for the fuzz
// targets and the corruption sweeps alike. Every operation
// returns what disagreed, or an empty text.

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/frame/live_objects.h"
#include "plugin/frame/object_factories.h"
#include "plugin/script/message_table.h"
#include "plugin/script/script_object.h"
#include "tests/support/fake_host.h"
#include "tests/support/reference_model.h"

namespace lexiprobe::testing {

// Larger than any bucket the format can describe, small enough that a
// hostile header cannot make the fake allocator touch gigabytes.
constexpr std::uint32_t kProbeLargestBlock = 4u << 20;

inline std::string Printable(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(digits[b >> 4]);
      out.push_back(digits[b & 15]);
    }
  }
  return out;
}

class FakeHostProbe {
 public:
  static constexpr const char* kPath = "/dicts/probe.lpd";

  explicit FakeHostProbe(std::uint32_t largestBlock = kProbeLargestBlock)
      : model_(largestBlock, testing::kFakeFailure), liveBefore_(liveObjectCount) {
    host.allocator.largestBlock = largestBlock;
    void* object = nullptr;
    created_ = CreateScriptObject(&host.owner, &object);
    script = static_cast<ScriptObject*>(object);
  }

  ~FakeHostProbe() {
    if (script != nullptr) script->Release();
  }

  FakeHostProbe(const FakeHostProbe&) = delete;
  FakeHostProbe& operator=(const FakeHostProbe&) = delete;

  std::string Created() const {
    if (created_ != kOk || script == nullptr) return "CreateScriptObject failed with " + std::to_string(created_);
    return {};
  }

  // Opens `bytes` as the dictionary file; the code must be the model's.
  std::string Open(const std::vector<unsigned char>& bytes) {
    host.calls.clear();
    host.files[kPath] = bytes;
    const std::int32_t expected = model_.Open(bytes);
    const HostValue result = Run(kSelectorOpenDict, std::string(kPath));
    host.files.erase(kPath);
    const std::int32_t got = result.kind == testing::kFakeVoid ? 0 : result.payload;
    if (got != expected || (result.kind != testing::kFakeVoid && result.kind != testing::kFakeInteger)) {
      return "open gave " + std::to_string(got) + ", expected " + std::to_string(expected);
    }
    if ((script->dictOpen != 0) != model_.isOpen()) return "dictOpen disagrees with the open's code";
    if (!model_.isOpen() && !HoldsNoDictionary()) return "a failed open left something held";
    return {};
  }

  std::string Close() {
    model_.Close();
    Run(kSelectorCloseDict, std::string());
    if (!HoldsNoDictionary()) return "close left something held";
    return {};
  }

  // Checks a Windows-1252 word; the answer and whether it read must match.
  std::string Check(const std::string& word, bool* found = nullptr) {
    const model::Answer expected = model_.Check(word);
    host.calls.clear();
    const HostValue result = Run(kSelectorCheckWord, word);
    const bool read = host.Count(testing::Op::ReadBytes) != 0;
    model::Answer got;
    got.written = result.kind != testing::kFakeVoid;
    got.value = result.payload;
    if (found != nullptr) *found = got.written && got.value == 1;
    if (got.written && result.kind != testing::kFakeInteger) return "check of " + Printable(word) + ": not an integer";
    if (!(got == expected)) {
      return "check of \"" + Printable(word) + "\" gave " + model::Describe(got) + ", expected " +
             model::Describe(expected);
    }
    if (read != expected.reads) {
      return "check of \"" + Printable(word) + (read ? "\" read a bucket it holds" : "\" did not read its bucket");
    }
    return {};
  }

  // Gives the object back; afterwards nothing of it may be held.
  std::string Finish() {
    if (script != nullptr && script->Release() != 0) return "the last Release did not end the object";
    script = nullptr;
    if (liveObjectCount != liveBefore_) return "liveObjectCount did not come back";
    const ::testing::AssertionResult back = host.AllGivenBack();
    if (!back) return back.message();
    return {};
  }

  const model::Dictionary& model() const { return model_; }

  testing::FakeHost host;
  ScriptObject* script = nullptr;

 private:
  HostValue Run(std::int32_t selector, const std::string& argument) {
    std::vector<HostValue> arguments;
    if (selector == kSelectorOpenDict || selector == kSelectorCheckWord) {
      arguments.push_back(host.values.String(argument));
    }
    testing::FakeHost::Call call = host.MakeCall(selector, arguments);
    script->Call(call.get());
    for (HostValue& value : arguments) host.values.DisposeValue(&value);
    return call.record.result;
  }

  bool HoldsNoDictionary() const {
    // Only the object's own block stays with the allocator.
    return host.allocator.live.size() == 1 && host.liveStreams.empty() && host.liveFiles.empty();
  }

  model::Dictionary model_;
  std::int32_t liveBefore_;
  Result created_ = kOk;
};

}  // namespace lexiprobe::testing
