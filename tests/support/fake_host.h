#pragma once

// Recording fakes of every host component the plug-in calls. Each fallible
// operation can be made to fail on demand, every call is logged, and the
// fakes know what is still held, so that tests can check that the plug-in
// gave back every block, stream, file object and reference.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/host/call_record.h"
#include "plugin/host/dict_stream.h"
#include "plugin/host/file_object.h"
#include "plugin/host/host_allocator.h"
#include "plugin/host/host_callback.h"
#include "plugin/host/owner_object.h"
#include "plugin/host/registry_cache.h"
#include "plugin/host/utility_service.h"
#include "plugin/host/value_service.h"

namespace lexiprobe::testing {

// The code a fake returns when told to fail; negative, like real host codes.
constexpr Result kFakeFailure = static_cast<Result>(0x80004005u);

// Operations that can be made to fail.
enum class Op {
  AllocBlock,
  CopyValueText,
  MakeIntegerValue,
  MakeStringValue,
  DisposeValue,
  QueryValueService,
  QueryUtilityService,
  CreateHostObject,
  SetFilePath,
  CheckFileExists,
  GetFileStream,
  OpenStream,
  ReadBytes,
  SeekTo,
  AddClassEntry,
  PutValue,
};

const char* OpName(Op op);

// Host value kinds as the fake value service writes them.
enum FakeValueKind : std::uint32_t { kFakeVoid = 0, kFakeInteger = 1, kFakeString = 2, kFakeUnrenderable = 3 };

class FakeHost;

class FakeAllocator : public HostAllocator {
 public:
  explicit FakeAllocator(FakeHost& host) : host_(host) {}
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override { return --refs; }
  void* LP_CALL AllocBlock(std::uint32_t size) override;
  void LP_CALL FreeBlock(void* block) override;

  std::map<void*, std::uint32_t> live;  // block -> size
  int allocations = 0;
  RefCount refs = 1;
  // Requests above this size fail, as on a host short of memory; keeps a
  // hostile header from making the fake touch gigabytes.
  std::uint32_t largestBlock = 0xFFFFFFFFu;

 private:
  FakeHost& host_;
};

class FakeValueService : public ValueService {
 public:
  explicit FakeValueService(FakeHost& host) : host_(host) {}
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override;
  Result LP_CALL DisposeValue(HostValue* value) override;
  Result LP_CALL CopyValueText(const HostValue* value, char* buffer, std::uint32_t capacity) override;
  Result LP_CALL MakeIntegerValue(std::int32_t integer, HostValue* value) override;
  Result LP_CALL MakeStringValue(const char* text, HostValue* value) override;

  HostValue String(const std::string& text);
  static HostValue Integer(std::int32_t n) { return HostValue{kFakeInteger, n}; }
  static HostValue Void() { return HostValue{kFakeVoid, 0}; }
  // The text of a string value; empty for other kinds.
  std::string TextOf(const HostValue& value) const;

  std::map<std::int32_t, std::string> strings;  // live string values by handle
  std::int32_t nextHandle = 1;
  // False: CopyValueText fills the whole buffer with a text that does not
  // fit and writes the NUL only where there is room, as a careless host may.
  bool terminatesCopies = true;
  RefCount refs = 1;

 private:
  FakeHost& host_;
};

class FakeUtilityService : public UtilityService {
 public:
  explicit FakeUtilityService(FakeHost& host) : host_(host) {}
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override;
  RefCount refs = 1;

 private:
  FakeHost& host_;
};

class FakeStream final : public DictStream {
 public:
  FakeStream(FakeHost& host, std::vector<unsigned char> bytes) : host_(host), bytes_(std::move(bytes)) {}
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override;
  Result LP_CALL OpenStream(std::int32_t mode, std::int32_t flags) override;
  Result LP_CALL ReadBytes(void* buffer, std::uint32_t count, std::int32_t flags) override;
  Result LP_CALL SeekTo(std::uint32_t offset) override;
  Result LP_CALL CloseStream() override;

  RefCount refs = 1;
  bool open = false;

 private:
  FakeHost& host_;
  std::vector<unsigned char> bytes_;
  std::uint64_t position_ = 0;
};

class FakeFileObject final : public FileObject {
 public:
  explicit FakeFileObject(FakeHost& host) : host_(host) {}
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override;
  Result LP_CALL SetFilePath(const char* path, std::int32_t flags) override;
  Result LP_CALL CheckFileExists() override;
  Result LP_CALL GetFileStream(std::int32_t mode, DictStream** stream) override;

  RefCount refs = 1;

 private:
  FakeHost& host_;
  std::string path_;
};

class FakeCallback : public HostCallback {
 public:
  explicit FakeCallback(FakeHost& host) : host_(host) {}
  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override { return --refs; }
  Result LP_CALL CreateHostObject(const Identifier* classId, const Identifier* interfaceId, void** object) override;
  RefCount refs = 1;

 private:
  FakeHost& host_;
};

// Laid out as the plug-in reads an owner: table, one word, callback, allocator.
class FakeOwner : public OwnerObject {
 public:
  FakeOwner(FakeHost& host, HostCallback* callback, HostAllocator* allocator)
      : hostWord(nullptr), callback_(callback), allocator_(allocator), host_(host) {}
  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  RefCount LP_CALL AddRef() override;
  RefCount LP_CALL Release() override;

  void* hostWord;

 private:
  // Read by the plug-in through the owner's layout, never by name.
  [[maybe_unused]] HostCallback* callback_;
  [[maybe_unused]] HostAllocator* allocator_;
  FakeHost& host_;

 public:
  RefCount refs = 1;
  // What QueryInterface on the owner answers.
  Result queryResult = static_cast<Result>(0x80004002u);
  void* queryObject = nullptr;
};

class FakeRegistryDict : public RegistryDict {
 public:
  explicit FakeRegistryDict(FakeHost& host) : host_(host) {}
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override { return --refs; }
  Result LP_CALL PutValue(std::int32_t typeCode, const void* data, std::int32_t size, const char* key) override;
  RefCount refs = 1;

 private:
  FakeHost& host_;
};

class FakePluginEntry : public PluginEntry {
 public:
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override { return --refs; }
  RefCount refs = 1;
};

class FakeRegistryCache : public RegistryCache {
 public:
  explicit FakeRegistryCache(FakeHost& host) : host_(host) {}
  Result LP_CALL QueryInterface(const Identifier*, void**) override;
  RefCount LP_CALL AddRef() override { return ++refs; }
  RefCount LP_CALL Release() override { return --refs; }
  Result LP_CALL AddClassEntry(PluginEntry* plugin, const Identifier* classId, const Identifier* interfaceId,
                               RegistryDict** dict) override;
  RefCount refs = 1;

 private:
  FakeHost& host_;
};

// A value filed through PutValue.
struct FiledValue {
  Identifier classId;
  Identifier interfaceId;
  std::int32_t typeCode;
  std::int32_t size;
  std::string key;
  std::vector<unsigned char> data;  // the integer's 4 bytes, or the text with its NUL
};

// All components of one host, sharing a call log and the failure plan.
class FakeHost {
 public:
  FakeHost();
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // Files the file object can open, by path.
  std::map<std::string, std::vector<unsigned char>> files;
  // True: a ReadBytes made to fail first fills the buffer with 0xFF, as a
  // read that fails part-way (a file cut short under it) leaves bytes behind.
  bool failedReadsScribble = false;

  // Fails the `nth` call of `op` counted from now (1 = the next one).
  void Fail(Op op, int nth = 1, Result code = kFakeFailure);
  // Fails every call of `op` from now on.
  void FailAlways(Op op, Result code = kFakeFailure);
  // Fails the nth call of any fallible operation counted from now.
  void FailNthFallible(int nth);
  // Forgets every failure planned.
  void ClearFailures();

  // Records a call and says whether it is to fail (and with which code).
  bool ShouldFail(Op op, Result* code);
  void Log(std::string entry) { calls.push_back(std::move(entry)); }
  // Calls of `op` in the log since it was last cleared.
  int Count(Op op) const;
  // Log entries starting with `prefix`, in order.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

  // Nothing of the plug-in's is still held: no block, no stream or file
  // object alive or open, every reference on services and owner given back.
  ::testing::AssertionResult AllGivenBack() const;

  // A CallRecord for `selector` with the given arguments (none: null pointer).
  struct Call {
    CallRecord record{};
    std::vector<HostValue> arguments;
    // The record, pointing at the arguments (null when there are none).
    CallRecord* get() {
      record.arguments = arguments.empty() ? nullptr : arguments.data();
      return &record;
    }
  };
  Call MakeCall(std::int32_t selector, std::vector<HostValue> arguments);

  FakeAllocator allocator{*this};
  FakeValueService values{*this};
  FakeUtilityService utility{*this};
  FakeCallback callback{*this};
  FakeOwner owner{*this, &callback, &allocator};
  FakeRegistryCache registry{*this};
  FakePluginEntry pluginEntry;
  FakeRegistryDict registryDict{*this};

  std::vector<std::string> calls;
  std::set<FakeStream*> liveStreams;
  std::set<FakeFileObject*> liveFiles;
  std::vector<FiledValue> filed;
  Identifier lastEntryClass{};
  Identifier lastEntryInterface{};

 private:
  struct Plan {
    int countdown;  // 0: always
    Result code;
  };
  std::map<Op, Plan> plans_;
  int fallibleCountdown_ = 0;
  friend class FakeOwner;
};

}  // namespace lexiprobe::testing
