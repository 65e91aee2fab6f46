#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "minihost/counted_object.h"
#include "minihost/live_object_counts.h"
#include "minihost/watched_file.h"
#include "plugin/host/dict_stream.h"

namespace lexiprobe::minihost {

// A read stream over a file. It shares the file with the host, which watches
// it for changes, so it outlives the FileObject that handed it out.
class DictStream final : public CountedObject<DictStream, lexiprobe::DictStream> {
 public:
  DictStream(std::shared_ptr<WatchedFile> file, LiveObjectCounts& live);
  ~DictStream();

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  // Only reading (mode 0) is offered; the position starts at 0.
  Result LP_CALL OpenStream(std::int32_t mode, std::int32_t flags) override;
  // All `count` bytes or a failure; a failure that copies nothing unless the
  // file was cut short during the read.
  Result LP_CALL ReadBytes(void* buffer, std::uint32_t count, std::int32_t flags) override;
  // Any offset, even beyond the end: only the reads that follow can fail.
  Result LP_CALL SeekTo(std::uint32_t offset) override;
  Result LP_CALL CloseStream() override;

  std::uint64_t size() const { return file_->file().size(); }
  std::uint64_t position() const { return position_; }
  bool isOpen() const { return open_; }

 private:
  std::shared_ptr<WatchedFile> file_;
  LiveObjectCounts& live_;
  std::uint64_t position_ = 0;
  bool open_ = false;
  bool sought_ = false;  // reads before the first seek are the opening's
};

}  // namespace lexiprobe::minihost
