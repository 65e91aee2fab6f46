/*
 * Plays the host side of the plug-in's interfaces in memory and keeps a record of what was done.
 * The parts hold a reference to one FakeHost, through which they share the call log, the failure
 * plan and the sets of live objects. A fallible call first writes its log entry, then asks
 * ShouldFail, and does its work only if that says no, so failed calls show up in the log too. The
 * callback hands out services and file objects, a file object makes streams from host.files, and
 * AllGivenBack compares what is left with the starting state.
 */
#include "tests/support/fake_host.h"

#include <cstring>

#include "plugin/host/host_identifiers.h"

namespace lexiprobe::testing {

namespace {
// Answers a request for an interface or class that the fakes do not offer. FakeOwner::queryResult
// starts out with the same value.
constexpr Result kNoInterface = static_cast<Result>(0x80004002u);

// Compares the raw bytes, so a must point to a whole Identifier.
bool SameId(const Identifier* a, const Identifier& b) { return std::memcmp(a, &b, sizeof b) == 0; }
}  // namespace

// Count uses these names as log prefixes, so each must match the start of what the operation logs.
// The two Query operations are the exception; Count has its own prefixes for them.
const char* OpName(Op op) {
  switch (op) {
    case Op::AllocBlock: return "AllocBlock";
    case Op::CopyValueText: return "CopyValueText";
    case Op::MakeIntegerValue: return "MakeIntegerValue";
    case Op::MakeStringValue: return "MakeStringValue";
    case Op::DisposeValue: return "DisposeValue";
    case Op::QueryValueService: return "QueryValueService";
    case Op::QueryUtilityService: return "QueryUtilityService";
    case Op::CreateHostObject: return "CreateHostObject";
    case Op::SetFilePath: return "SetFilePath";
    case Op::CheckFileExists: return "CheckFileExists";
    case Op::GetFileStream: return "GetFileStream";
    case Op::OpenStream: return "OpenStream";
    case Op::ReadBytes: return "ReadBytes";
    case Op::SeekTo: return "SeekTo";
    case Op::AddClassEntry: return "AddClassEntry";
    case Op::PutValue: return "PutValue";
  }
  return "?";
}

// ---- FakeHost ----

FakeHost::FakeHost() = default;

// Deletes directly rather than through Release, which would erase from the set being walked and
// report a stream that is still open.
FakeHost::~FakeHost() {
  // Whatever a failing test left behind.
  for (FakeStream* stream : liveStreams) delete stream;
  for (FakeFileObject* file : liveFiles) delete file;
  for (auto& block : allocator.live) std::free(block.first);
}

// An operation holds one plan at a time, so a new one replaces the old. A countdown of 0 stands
// for "always", which is why nth starts at 1 here.
void FakeHost::Fail(Op op, int nth, Result code) { plans_[op] = Plan{nth, code}; }
void FakeHost::FailAlways(Op op, Result code) { plans_[op] = Plan{0, code}; }
// Runs beside the plans per operation and counts each call that reaches ShouldFail, whatever its
// operation. It fires once and is then spent at 0.
void FakeHost::FailNthFallible(int nth) { fallibleCountdown_ = nth; }
void FakeHost::ClearFailures() {
  plans_.clear();
  fallibleCountdown_ = 0;
}

// Writes *code only when it returns true. After Fail(Op::ReadBytes, 2), the first read lowers the
// countdown to 1 and goes through, the second lowers it to 0, drops the plan and fails, and the
// third goes through again.
bool FakeHost::ShouldFail(Op op, Result* code) {
  // The shared countdown goes first: when it fires, the operation's own plan is not looked at and
  // keeps its count.
  if (fallibleCountdown_ > 0 && --fallibleCountdown_ == 0) {
    *code = kFakeFailure;
    return true;
  }
  auto plan = plans_.find(op);
  if (plan == plans_.end()) return false;
  *code = plan->second.code;
  if (plan->second.countdown == 0) return true;
  if (--plan->second.countdown == 0) {
    plans_.erase(plan);
    return true;
  }
  return false;
}

// Works by prefix on the log, so clearing calls resets the count, and calls that were made to fail
// are included.
int FakeHost::Count(Op op) const {
  std::string prefix = OpName(op);
  if (op == Op::QueryValueService) prefix = "QueryInterface(ValueService)";
  if (op == Op::QueryUtilityService) prefix = "QueryInterface(UtilityService)";
  return static_cast<int>(CallsStartingWith(prefix).size());
}

std::vector<std::string> FakeHost::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& call : calls) {
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
  }
  return out;
}

::testing::AssertionResult FakeHost::AllGivenBack() const {
  // Each of these reference counts starts at 1, the host's own reference, so 1 means balanced.
  // Anything higher is a reference kept and anything lower one released too often.
  std::string problems;
  if (!allocator.live.empty()) problems += std::to_string(allocator.live.size()) + " block(s) held; ";
  if (!liveStreams.empty()) problems += std::to_string(liveStreams.size()) + " stream(s) alive; ";
  if (!liveFiles.empty()) problems += std::to_string(liveFiles.size()) + " file object(s) alive; ";
  if (values.refs != 1) problems += "value service refs " + std::to_string(values.refs) + "; ";
  if (utility.refs != 1) problems += "utility service refs " + std::to_string(utility.refs) + "; ";
  if (owner.refs != 1) problems += "owner refs " + std::to_string(owner.refs) + "; ";
  if (callback.refs != 1) problems += "callback refs " + std::to_string(callback.refs) + "; ";
  if (problems.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems;
}

// Leaves record.arguments null; Call::get() sets it, so that it points into the vector of the Call
// actually in use, even after a copy. The count has to be taken before the vector is moved from.
FakeHost::Call FakeHost::MakeCall(std::int32_t selector, std::vector<HostValue> arguments) {
  Call call;
  call.record.selector = selector;
  call.record.result = FakeValueService::Void();
  call.record.argumentCount = static_cast<std::int32_t>(arguments.size());
  call.arguments = std::move(arguments);
  return call;
}

// ---- FakeAllocator ----

Result LP_CALL FakeAllocator::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

// Null is the only sign of failure, so the planned code is dropped. A request above largestBlock
// still counts as a call for the failure plan. A size of 0 gets a one-byte block, giving it an
// address of its own to be tracked by in live.
void* LP_CALL FakeAllocator::AllocBlock(std::uint32_t size) {
  host_.Log("AllocBlock(" + std::to_string(size) + ")");
  Result code;
  if (host_.ShouldFail(Op::AllocBlock, &code)) return nullptr;
  if (size > largestBlock) return nullptr;
  ++allocations;
  // Fill with a pattern: the host does not clear the memory it hands out.
  void* block = std::malloc(size == 0 ? 1 : size);
  std::memset(block, 0xA5, size);
  live[block] = size;
  return block;
}

void LP_CALL FakeAllocator::FreeBlock(void* block) {
  host_.Log("FreeBlock");
  // A block that is not in live, such as one freed twice, fails the test but never reaches free,
  // so the test run can go on.
  auto it = live.find(block);
  if (it == live.end()) {
    ADD_FAILURE() << "FreeBlock of a block not held";
    return;
  }
  live.erase(it);
  std::free(block);
}

// ---- FakeValueService ----

Result LP_CALL FakeValueService::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

Result LP_CALL FakeValueService::DisposeValue(HostValue* value) {
  host_.Log("DisposeValue");
  Result code;
  // A planned failure leaves both the value and its text in place. On success the value becomes
  // void, so disposing of it again does nothing, while a copy of a string value is left with a
  // handle that no longer finds a text.
  if (host_.ShouldFail(Op::DisposeValue, &code)) return code;
  if (value->kind == kFakeString) strings.erase(value->payload);
  *value = Void();
  return kOk;
}

// Renders strings as they are and integers in decimal; other kinds fail. A text that is too long
// is cut and still answered with kOk, so the caller gets no sign of the cut.
Result LP_CALL FakeValueService::CopyValueText(const HostValue* value, char* buffer, std::uint32_t capacity) {
  host_.Log("CopyValueText(" + std::to_string(capacity) + ")");
  Result code;
  if (host_.ShouldFail(Op::CopyValueText, &code)) return code;
  std::string text;
  switch (value->kind) {
    case kFakeString: {
      auto it = strings.find(value->payload);
      if (it == strings.end()) return kFakeFailure;
      text = it->second;
      break;
    }
    case kFakeInteger:
      text = std::to_string(value->payload);
      break;
    default:
      return kFakeFailure;
  }
  // Must come before the copying below, where capacity - 1 would wrap round to the largest 32-bit
  // value.
  if (capacity == 0) return kFakeFailure;
  // With "hello" and a capacity of 4, this branch writes "hell" and no NUL, while the one below
  // writes "hel" and a NUL.
  if (!terminatesCopies) {
    const std::size_t n = text.size() < capacity ? text.size() : capacity;
    std::memcpy(buffer, text.data(), n);
    if (n < capacity) buffer[n] = '\0';
    return kOk;
  }
  const std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return kOk;
}

Result LP_CALL FakeValueService::MakeIntegerValue(std::int32_t integer, HostValue* value) {
  host_.Log("MakeIntegerValue(" + std::to_string(integer) + ")");
  Result code;
  if (host_.ShouldFail(Op::MakeIntegerValue, &code)) return code;
  *value = Integer(integer);
  return kOk;
}

Result LP_CALL FakeValueService::MakeStringValue(const char* text, HostValue* value) {
  host_.Log(std::string("MakeStringValue(") + text + ")");
  Result code;
  if (host_.ShouldFail(Op::MakeStringValue, &code)) return code;
  *value = String(text);
  return kOk;
}

HostValue FakeValueService::String(const std::string& text) {
  // Handles are not reused after DisposeValue, so a stale one cannot pick up a newer text.
  const std::int32_t handle = nextHandle++;
  strings[handle] = text;
  return HostValue{kFakeString, handle};
}

std::string FakeValueService::TextOf(const HostValue& value) const {
  if (value.kind != kFakeString) return {};
  auto it = strings.find(value.payload);
  return it == strings.end() ? std::string() : it->second;
}

RefCount LP_CALL FakeValueService::Release() {
  host_.Log("ValueService.Release");
  return --refs;
}

RefCount LP_CALL FakeUtilityService::Release() {
  host_.Log("UtilityService.Release");
  return --refs;
}

Result LP_CALL FakeUtilityService::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

// ---- FakeStream ----

Result LP_CALL FakeStream::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

RefCount LP_CALL FakeStream::Release() {
  host_.Log("Stream.Release");
  // The count is kept in a local because refs is gone once the object has deleted itself.
  const RefCount left = --refs;
  if (left == 0) {
    if (open) ADD_FAILURE() << "stream released while still open";
    // Leaves the set before the delete, or the FakeHost destructor would delete the stream a
    // second time.
    host_.liveStreams.erase(this);
    delete this;
  }
  return left;
}

Result LP_CALL FakeStream::OpenStream(std::int32_t mode, std::int32_t flags) {
  host_.Log("OpenStream(" + std::to_string(mode) + "," + std::to_string(flags) + ")");
  Result code;
  if (host_.ShouldFail(Op::OpenStream, &code)) return code;
  open = true;
  position_ = 0;
  return kOk;
}

Result LP_CALL FakeStream::ReadBytes(void* buffer, std::uint32_t count, std::int32_t flags) {
  host_.Log("ReadBytes(" + std::to_string(count) + "," + std::to_string(flags) + ")");
  Result code;
  if (host_.ShouldFail(Op::ReadBytes, &code)) {
    // The position stays where it was, so a retry reads the same bytes.
    if (host_.failedReadsScribble && count != 0) std::memset(buffer, 0xFF, count);
    return code;
  }
  if (!open) return kFakeFailure;
  // The first test keeps the subtraction from wrapping, since SeekTo accepts offsets past the end.
  // With 10 bytes and position 8, a read of 3 fails, copies nothing and does not move; a read of 2
  // succeeds.
  if (position_ > bytes_.size() || count > bytes_.size() - position_) return kFakeFailure;  // short read
  if (count != 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return kOk;
}

Result LP_CALL FakeStream::SeekTo(std::uint32_t offset) {
  host_.Log("SeekTo(" + std::to_string(offset) + ")");
  Result code;
  if (host_.ShouldFail(Op::SeekTo, &code)) return code;
  // Not checked against the size: an offset past the end shows only when the next read fails.
  position_ = offset;
  return kOk;
}

Result LP_CALL FakeStream::CloseStream() {
  host_.Log("CloseStream");
  open = false;
  return kOk;
}

// ---- FakeFileObject ----

Result LP_CALL FakeFileObject::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

RefCount LP_CALL FakeFileObject::Release() {
  host_.Log("File.Release");
  const RefCount left = --refs;
  if (left == 0) {
    host_.liveFiles.erase(this);
    delete this;
  }
  return left;
}

Result LP_CALL FakeFileObject::SetFilePath(const char* path, std::int32_t flags) {
  host_.Log(std::string("SetFilePath(") + path + "," + std::to_string(flags) + ")");
  Result code;
  if (host_.ShouldFail(Op::SetFilePath, &code)) return code;
  // An empty path is refused and the path set earlier stays in force.
  if (*path == '\0') return kFakeFailure;
  path_ = path;
  return kOk;
}

Result LP_CALL FakeFileObject::CheckFileExists() {
  host_.Log("CheckFileExists");
  Result code;
  if (host_.ShouldFail(Op::CheckFileExists, &code)) return code;
  return host_.files.count(path_) != 0 ? kOk : kFakeFailure;
}

Result LP_CALL FakeFileObject::GetFileStream(std::int32_t mode, DictStream** stream) {
  host_.Log("GetFileStream(" + std::to_string(mode) + ")");
  Result code;
  if (host_.ShouldFail(Op::GetFileStream, &code)) return code;
  auto file = host_.files.find(path_);
  if (file == host_.files.end()) return kFakeFailure;
  // The stream gets its own copy of the bytes, so a test may change or erase the entry in
  // host.files while the stream is in use. It starts closed, with one reference that belongs to
  // the caller.
  auto* created = new FakeStream(host_, file->second);
  host_.liveStreams.insert(created);
  *stream = created;
  return kOk;
}

// ---- FakeCallback ----

Result LP_CALL FakeCallback::QueryInterface(const Identifier* interfaceId, void** object) {
  Result code;
  if (SameId(interfaceId, ValueServiceId)) {
    host_.Log("QueryInterface(ValueService)");
    if (host_.ShouldFail(Op::QueryValueService, &code)) {
      *object = nullptr;
      return code;
    }
    // This reference is the caller's to release; until then AllGivenBack reports it.
    host_.values.AddRef();
    *object = static_cast<ValueService*>(&host_.values);
    return kOk;
  }
  if (SameId(interfaceId, UtilityServiceId)) {
    host_.Log("QueryInterface(UtilityService)");
    if (host_.ShouldFail(Op::QueryUtilityService, &code)) {
      *object = nullptr;
      return code;
    }
    host_.utility.AddRef();
    *object = static_cast<UtilityService*>(&host_.utility);
    return kOk;
  }
  host_.Log("QueryInterface(other)");
  *object = nullptr;
  return kNoInterface;
}

Result LP_CALL FakeCallback::CreateHostObject(const Identifier* classId, const Identifier* interfaceId,
                                              void** object) {
  host_.Log("CreateHostObject");
  Result code;
  if (host_.ShouldFail(Op::CreateHostObject, &code)) return code;
  // Both ids must match. The failure plan was asked before this, so a request with other ids uses
  // up a planned failure too.
  if (!SameId(classId, FileObjectClassId) || !SameId(interfaceId, FileObjectInterfaceId)) return kNoInterface;
  auto* file = new FakeFileObject(host_);
  host_.liveFiles.insert(file);
  *object = static_cast<FileObject*>(file);
  return kOk;
}

// ---- FakeOwner ----

Result LP_CALL FakeOwner::QueryInterface(const Identifier*, void** object) {
  host_.Log("Owner.QueryInterface");
  *object = queryObject;
  return queryResult;
}

RefCount LP_CALL FakeOwner::AddRef() {
  host_.Log("Owner.AddRef");
  return ++refs;
}

RefCount LP_CALL FakeOwner::Release() {
  host_.Log("Owner.Release");
  return --refs;
}

// ---- registry ----

Result LP_CALL FakeRegistryDict::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

// Files the value under the class and interface of the latest AddClassEntry, so that call has to
// come first.
Result LP_CALL FakeRegistryDict::PutValue(std::int32_t typeCode, const void* data, std::int32_t size,
                                          const char* key) {
  host_.Log(std::string("PutValue(") + std::to_string(typeCode) + "," + key + ")");
  Result code;
  if (host_.ShouldFail(Op::PutValue, &code)) return code;
  FiledValue value{host_.lastEntryClass, host_.lastEntryInterface, typeCode, size, key, {}};
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The length comes from the type code, not from size, which is only recorded. Type 9 is read up
  // to and including its NUL, so "abc" files 4 bytes; other types must point to at least 4
  // readable bytes.
  if (typeCode == 9) {
    value.data.assign(bytes, bytes + std::strlen(static_cast<const char*>(data)) + 1);
  } else {
    value.data.assign(bytes, bytes + 4);
  }
  host_.filed.push_back(std::move(value));
  return kOk;
}

Result LP_CALL FakePluginEntry::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

Result LP_CALL FakeRegistryCache::QueryInterface(const Identifier*, void** object) {
  *object = nullptr;
  return kNoInterface;
}

Result LP_CALL FakeRegistryCache::AddClassEntry(PluginEntry* plugin, const Identifier* classId,
                                                const Identifier* interfaceId, RegistryDict** dict) {
  host_.Log("AddClassEntry");
  Result code;
  if (host_.ShouldFail(Op::AddClassEntry, &code)) return code;
  if (plugin != &host_.pluginEntry) ADD_FAILURE() << "AddClassEntry got another plug-in entry";
  // The ids are copied, so the caller's need not outlive the call. Every entry shares the one
  // registryDict, so a later AddClassEntry also redirects values put through a pointer obtained
  // earlier.
  host_.lastEntryClass = *classId;
  host_.lastEntryInterface = *interfaceId;
  *dict = &host_.registryDict;
  return kOk;
}

}  // namespace lexiprobe::testing
