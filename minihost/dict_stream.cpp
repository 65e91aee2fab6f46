/*
 * Serves reads from a shared WatchedFile through a position of its own. OpenStream has to come
 * before ReadBytes and SeekTo, which fail on a closed stream. Construction and destruction keep
 * the shared count of live streams in step, so `live` must outlive the stream.
 */
#include "minihost/dict_stream.h"

#include <utility>

#include "minihost/host_codes.h"
#include "minihost/identifier_match.h"

namespace lexiprobe::minihost {

namespace {
constexpr std::int32_t kReadMode = 0;
}  // namespace

DictStream::DictStream(std::shared_ptr<WatchedFile> file, LiveObjectCounts& live)
    : file_(std::move(file)), live_(live) {
  ++live_.streams;
}

DictStream::~DictStream() { --live_.streams; }

Result LP_CALL DictStream::QueryInterface(const Identifier*, void** object) { return AnswerNoInterface(object); }

Result LP_CALL DictStream::OpenStream(std::int32_t mode, std::int32_t) {
  if (mode != kReadMode) return kHostErrInvalidArgument;
  open_ = true;
  // Opening again, even without a close between, rewinds to the start.
  position_ = 0;
  return kOk;
}

Result LP_CALL DictStream::ReadBytes(void* buffer, std::uint32_t count, std::int32_t) {
  if (!open_) return kHostErrStreamNotOpen;
  const Result code = file_->file().Read(position_, buffer, count);
  if (code != kOk) return code;
  // Runs before the position moves, so the file is told the offset these bytes came from.
  if (!sought_) file_->NoteOpeningRead(position_, buffer, count);
  // Reached only on success: a failed read leaves the position where it was.
  position_ += count;
  return kOk;
}

Result LP_CALL DictStream::SeekTo(std::uint32_t offset) {
  if (!open_) return kHostErrStreamNotOpen;
  position_ = offset;
  sought_ = true;
  return kOk;
}

Result LP_CALL DictStream::CloseStream() {
  open_ = false;
  return kOk;
}

}  // namespace lexiprobe::minihost
