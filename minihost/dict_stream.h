#pragma once

#include <cstddef>
#include <cstdint>

#include "minihost/counted_object.h"
#include "minihost/live_object_counts.h"
#include "minihost/mapped_file.h"
#include "plugin/host/dict_stream.h"

namespace lexiprobe::minihost {

// A read stream over a file mapped into memory: a read is one bounds-checked
// copy and no system call. It owns its mapping, so it outlives the FileObject
// that handed it out.
class DictStream final : public CountedObject<DictStream, lexiprobe::DictStream> {
 public:
  DictStream(MappedFile file, LiveObjectCounts& live);
  ~DictStream();

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  // Only reading (mode 0) is offered; the position starts at 0.
  Result LP_CALL OpenStream(std::int32_t mode, std::int32_t flags) override;
  // All `count` bytes or a failure that copies nothing.
  Result LP_CALL ReadBytes(void* buffer, std::uint32_t count, std::int32_t flags) override;
  // Any offset, even beyond the end: only the reads that follow can fail.
  Result LP_CALL SeekTo(std::uint32_t offset) override;
  Result LP_CALL CloseStream() override;

  std::size_t size() const { return file_.size(); }
  std::uint64_t position() const { return position_; }
  bool isOpen() const { return open_; }

 private:
  MappedFile file_;
  LiveObjectCounts& live_;
  std::uint64_t position_ = 0;
  bool open_ = false;
};

}  // namespace lexiprobe::minihost
