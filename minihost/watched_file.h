#pragma once

#include <cstdint>
#include <memory>

#include "minihost/read_only_file.h"

namespace lexiprobe::minihost {

// A file a stream reads for the plug-in, and whether it is still the file
// the plug-in opened. The plug-in keeps what it read at opening (a
// dictionary's header and index) and reads the rest as it goes, so a file
// replaced or written since must be noticed before old and new are mixed.
class WatchedFile {
 public:
  // `openedAt`: the wall-clock time in nanoseconds since 1970 at which the
  // file was opened.
  WatchedFile(std::unique_ptr<ReadOnlyFile> file, std::int64_t openedAt);

  const ReadOnlyFile& file() const { return *file_; }

  // Takes in bytes a stream delivered at `offset` before it first sought:
  // what was read at opening, from offset 0 on without a gap.
  void NoteOpeningRead(std::uint64_t offset, const void* bytes, std::uint32_t count);

  // True when the path names another file now, or the file held open was
  // written since it was opened (its size or modification time differ, or
  // its status changed and the bytes read at opening are no longer there).
  // Time stamps are coarse: while a write could have kept them as they were,
  // the bytes read at opening are read again and compared as well.
  bool Changed();

  // How close together two writes may come and keep one time stamp: the
  // coarsest file system clock (FAT keeps two seconds).
  static constexpr std::int64_t kTimeStampGrain = 2000000000;

 private:
  std::unique_ptr<ReadOnlyFile> file_;
  std::uint64_t openingBytes_ = 0;  // bytes [0, openingBytes_) were read at opening
  std::uint64_t openingDigest_;
  // The status change time the bytes were last found as opened at.
  std::int64_t statusChanged_;
  // True once a write cannot have left the time stamps as they were.
  bool timesSettled_;
};

// The wall clock, in nanoseconds since 1970.
std::int64_t WallClockNanoseconds();

}  // namespace lexiprobe::minihost
