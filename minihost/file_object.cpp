/*
 * Gives the plug-in a file object: a path is set first, then checked or opened as a stream. Until
 * a path has been accepted, both the check and the stream request answer kHostErrInvalidArgument.
 * The object counts itself in the shared live counts, and the file behind the newest stream is
 * noted in the shared opened-files record.
 */
#include "minihost/file_object.h"

#include <memory>
#include <new>
#include <utility>

#include "minihost/dict_stream.h"
#include "minihost/host_codes.h"
#include "minihost/identifier_match.h"
#include "minihost/no_throw.h"
#include "minihost/read_only_file.h"
#include "minihost/watched_file.h"
#include "plugin/host/host_identifiers.h"

namespace lexiprobe::minihost {

FileObject::FileObject(LiveObjectCounts& live, OpenedFiles& opened) : live_(live), opened_(opened) {
  ++live_.fileObjects;
}

FileObject::~FileObject() { --live_.fileObjects; }

Result LP_CALL FileObject::QueryInterface(const Identifier* interfaceId, void** object) {
  return AnswerOwnInterface(this, FileObjectInterfaceId, interfaceId, object);
}

Result LP_CALL FileObject::SetFilePath(const char* path, std::int32_t) {
  if (path == nullptr || path[0] == '\0') return kHostErrInvalidArgument;
  return NoThrow([&] {
    // A conversion that yields nothing also wipes an earlier path, so later calls fail until a
    // good path is set.
    path_ = NativePathFromPluginText(path);
    return path_.empty() ? kHostErrInvalidArgument : kOk;
  });
}

Result LP_CALL FileObject::CheckFileExists() {
  if (path_.empty()) return kHostErrInvalidArgument;
  return ReadOnlyFile::IsReadableRegularFile(path_) ? kOk : kHostErrFileNotFound;
}

Result LP_CALL FileObject::GetFileStream(std::int32_t, lexiprobe::DictStream** stream) {
  if (stream == nullptr) return kHostErrInvalidArgument;
  *stream = nullptr;
  if (path_.empty()) return kHostErrInvalidArgument;
  // Taken before the open, so the time handed to WatchedFile does not fall after it.
  const std::int64_t openedAt = WallClockNanoseconds();
  std::unique_ptr<ReadOnlyFile> file;
  const Result opened = ReadOnlyFile::Open(path_, &file);
  if (opened != kOk) return opened;
  return NoThrow([&] {
    auto watched = std::make_shared<WatchedFile>(std::move(file), openedAt);
    // Created before opened_.last is set: if this throws, that record is unchanged and the
    // caller's pointer stays null.
    DictStream* created = new DictStream(watched, live_);
    opened_.last = watched;
    *stream = created;
    return kOk;
  });
}

}  // namespace lexiprobe::minihost
