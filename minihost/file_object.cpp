#include "minihost/file_object.h"

#include <new>
#include <utility>

#include "minihost/dict_stream.h"
#include "minihost/host_codes.h"
#include "minihost/identifier_match.h"
#include "minihost/mapped_file.h"
#include "minihost/no_throw.h"
#include "plugin/host/host_identifiers.h"

namespace lexiprobe::minihost {

FileObject::FileObject(LiveObjectCounts& live) : live_(live) { ++live_.fileObjects; }

FileObject::~FileObject() { --live_.fileObjects; }

Result LP_CALL FileObject::QueryInterface(const Identifier* interfaceId, void** object) {
  return AnswerOwnInterface(this, FileObjectInterfaceId, interfaceId, object);
}

Result LP_CALL FileObject::SetFilePath(const char* path, std::int32_t) {
  if (path == nullptr || path[0] == '\0') return kHostErrInvalidArgument;
  return NoThrow([&] {
    path_.assign(path);
    return kOk;
  });
}

Result LP_CALL FileObject::CheckFileExists() {
  if (path_.empty()) return kHostErrInvalidArgument;
  return MappedFile::IsReadableRegularFile(path_) ? kOk : kHostErrFileNotFound;
}

Result LP_CALL FileObject::GetFileStream(std::int32_t, lexiprobe::DictStream** stream) {
  if (stream == nullptr) return kHostErrInvalidArgument;
  *stream = nullptr;
  if (path_.empty()) return kHostErrInvalidArgument;
  MappedFile file;
  const Result mapped = MappedFile::Map(path_, &file);
  if (mapped != kOk) return mapped;
  DictStream* created = new (std::nothrow) DictStream(std::move(file), live_);
  if (created == nullptr) return kHostErrOutOfMemory;
  *stream = created;
  return kOk;
}

}  // namespace lexiprobe::minihost
