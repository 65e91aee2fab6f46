#pragma once

#include <string>

#include "minihost/counted_object.h"
#include "minihost/live_object_counts.h"
#include "plugin/host/file_object.h"

namespace lexiprobe::minihost {

// A file named by a path on the host's file system.
class FileObject final : public CountedObject<FileObject, lexiprobe::FileObject> {
 public:
  explicit FileObject(LiveObjectCounts& live);
  ~FileObject();

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  // The path as the platform takes it; the empty path is refused.
  Result LP_CALL SetFilePath(const char* path, std::int32_t flags) override;
  // 0 when the path names a regular file that can be read.
  Result LP_CALL CheckFileExists() override;
  // A new stream over the file as it is now, with one reference for the caller.
  Result LP_CALL GetFileStream(std::int32_t mode, lexiprobe::DictStream** stream) override;

  const std::string& path() const { return path_; }

 private:
  LiveObjectCounts& live_;
  std::string path_;
};

}  // namespace lexiprobe::minihost
