#pragma once

#include <string>

#include "minihost/counted_object.h"
#include "minihost/live_object_counts.h"
#include "minihost/native_path.h"
#include "minihost/opened_files.h"
#include "plugin/host/file_object.h"

namespace lexiprobe::minihost {

// A file named by a path on the host's file system.
class FileObject final : public CountedObject<FileObject, lexiprobe::FileObject> {
 public:
  FileObject(LiveObjectCounts& live, OpenedFiles& opened);
  ~FileObject();

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  // The plug-in's path text (Windows-1252 on Windows); the empty path is refused.
  Result LP_CALL SetFilePath(const char* path, std::int32_t flags) override;
  // 0 when the path names a regular file that can be read; a FIFO or device
  // is refused without waiting on it.
  Result LP_CALL CheckFileExists() override;
  // A new stream over the file as it is now, with one reference for the caller.
  Result LP_CALL GetFileStream(std::int32_t mode, lexiprobe::DictStream** stream) override;

  const NativePath& path() const { return path_; }

 private:
  LiveObjectCounts& live_;
  OpenedFiles& opened_;
  NativePath path_;
};

}  // namespace lexiprobe::minihost
