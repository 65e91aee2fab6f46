#include "dictformat/header.h"
#include "dictformat/index_entry.h"
#include "dictformat/layout.h"
#include "plugin/dict/sorted_marks.h"
#include "plugin/host/file_object.h"
#include "plugin/host/host_identifiers.h"
#include "plugin/script/result_codes.h"
#include "plugin/script/script_object.h"

namespace lexiprobe {

namespace {

constexpr std::uint32_t kPathCapacity = 512;
constexpr std::int32_t kSetPathFlags = 1;
constexpr std::int32_t kStreamMode = 256;
constexpr std::int32_t kOpenMode = 0;
constexpr std::int32_t kOpenFlags = 2;

}  // namespace

Result LP_CALL ScriptObject::OpenDict(CallRecord* record) {
  // The open dictionary goes first, before anything about the new file is known.
  if (dictOpen) CloseDict();

  char path[kPathCapacity];
  path[kPathCapacity - 1] = '\0';
  Result code = CopyArgumentText(record, path, kPathCapacity);
  if (code != kOk) return code;
  // A host that filled the buffer to its last byte left no NUL: the path did
  // not fit, and cut short it would name another file.
  if (path[kPathCapacity - 1] != '\0') return ErrFileNotFound;

  // Nothing of the dictionary state is held yet; a failed attempt gives back
  // only the fields it set.
  dictStream = nullptr;
  readBuffer = nullptr;
  indexTable = nullptr;

  void* created = nullptr;
  OwnerCallback(owner)->CreateHostObject(&FileObjectClassId, &FileObjectInterfaceId, &created);
  FileObject* const file = static_cast<FileObject*>(created);
  if (file == nullptr) return ErrNoFileObject;

  code = [&]() -> Result {
    Result hostCode = file->SetFilePath(path, kSetPathFlags);
    if (hostCode != kOk) return hostCode;
    if (file->CheckFileExists() != kOk) return ErrFileNotFound;
    hostCode = file->GetFileStream(kStreamMode, &dictStream);
    if (hostCode != kOk) {
      dictStream = nullptr;  // whatever a failing host left there is not ours
      return hostCode;
    }
    if (dictStream->OpenStream(kOpenMode, kOpenFlags) != kOk) return ErrStreamOpen;

    unsigned char header[kHeaderSize];
    if (dictStream->ReadBytes(header, kHeaderSize, 0) != kOk) return ErrStreamRead;
    // Also refused: a maxBucketSize whose read buffer would not fit in 32 bits.
    const DictHeader fields = DecodeHeader(header);
    if (!HeaderAccepted(fields)) return ErrIncompatibleDict;

    HostAllocator* const allocator = OwnerAllocator(owner);
    readBufferSize = ReadBufferSize(fields);
    readBuffer = static_cast<unsigned char*>(allocator->AllocBlock(readBufferSize));
    if (readBuffer == nullptr) return ErrReadBufferAlloc;
    indexTable = static_cast<unsigned char*>(allocator->AllocBlock(kIndexTableSize));
    if (indexTable == nullptr) return ErrIndexAlloc;
    // The index follows the header; the stream is not repositioned.
    if (dictStream->ReadBytes(indexTable, kIndexTableSize, 0) != kOk) return ErrStreamRead;
    IndexToNativeOrder(indexTable);
    ClearSortedMarks(indexTable);
    return kOk;
  }();

  if (code == kOk) {
    cachedOffset = 0;
    cachedSize = 0;
    dictOpen = 1;
  } else {
    ReleaseDictState();
  }
  file->Release();
  return code;
}

void LP_CALL ScriptObject::CloseDict() {
  if (!dictOpen) return;
  ReleaseDictState();
  dictOpen = 0;
}

void ScriptObject::ReleaseDictState() {
  HostAllocator* const allocator = OwnerAllocator(owner);
  if (indexTable != nullptr) {
    allocator->FreeBlock(indexTable);
    indexTable = nullptr;
  }
  if (readBuffer != nullptr) {
    allocator->FreeBlock(readBuffer);
    readBuffer = nullptr;
  }
  if (dictStream != nullptr) {
    dictStream->CloseStream();
    dictStream->Release();
    dictStream = nullptr;
  }
}

}  // namespace lexiprobe
