/*
 * Gives random access to a dictionary for inspection. The constructor measures the file, then
 * loads the header and as much of the index as exists in one read; Entry answers from that copy,
 * while Read fetches buckets from the still open stream. SlotReachable and DescribeSlot need only
 * a slot number and no open dictionary.
 */
#include "dictfile/dictionary_file.h"


#include "dictfile/stored_bytes.h"
#include "dictformat/big_endian.h"
#include "dictformat/header.h"
#include "text/input_error.h"
#include "text/input_file.h"

namespace lexiprobe::dictfile {

DictionaryFile::DictionaryFile(const std::string& path) : path_(path) {
  text::OpenInputFile(path, in_, text::InputKind::kRegularFile);
  in_.seekg(0, std::ios::end);
  const std::streamoff end = in_.tellg();
  if (end < 0) throw text::InputError(path + ": cannot read");
  size_ = static_cast<std::uint64_t>(end);
  in_.seekg(0);

  // A short file gives a short head instead of an error, so the header fields and index can stay
  // empty for the caller to judge.
  const std::size_t headLength = size_ < kBucketsOffset ? static_cast<std::size_t>(size_) : kBucketsOffset;
  std::vector<unsigned char> head(headLength);
  if (!in_.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(headLength))) {
    throw text::InputError(path + ": cannot read");
  }
  headerTag_.assign(reinterpret_cast<const char*>(head.data()), headLength < 128 ? headLength : 128);
  if (hasHeader()) {
    const DictHeader header = DecodeHeader(head.data());
    headerSize_ = header.headerSize;
    maxWordLength_ = header.maxWordLength;
    maxBucketSize_ = header.maxBucketSize;
    index_.assign(head.begin() + kHeaderSize, head.end());
  }
}

IndexEntry DictionaryFile::Entry(std::uint32_t slot) const {
  const std::size_t at = std::size_t{kIndexEntrySize} * slot;
  // The first test keeps the unsigned difference in the second from wrapping. The second asks for
  // a whole entry, so an index cut off in mid-entry gives a zero entry.
  if (at > index_.size() || index_.size() - at < kIndexEntrySize) return IndexEntry{0, 0};
  return DecodeIndexEntry(&index_[at]);
}

bool DictionaryFile::Read(std::uint32_t offset, std::uint32_t bytes, std::string& out) {
  if (!BucketInside(size_, offset, bytes)) return false;
  out.resize(bytes);
  // An earlier failed read leaves the stream's fail bit set, and seekg would then not move.
  in_.clear();
  in_.seekg(offset);
  return static_cast<bool>(in_.read(out.data(), bytes));
}

bool SlotReachable(std::uint32_t slot) {
  const std::uint32_t length = SlotLength(slot);
  return length >= kMinLookupLength && length <= kMaxLookupLength && YieldableBytes()[SlotFirstByte(slot)];
}

std::string DescribeSlot(std::uint32_t slot) {
  static const char* const kHex = "0123456789ABCDEF";
  const unsigned char first = SlotFirstByte(slot);
  std::string text = "slot " + std::to_string(slot) + " (first byte 0x";
  text += kHex[first >> 4];
  text += kHex[first & 15];
  if (first >= 0x20 && first != 0x7F) text += " '" + StoredWordToUtf8(std::string(1, static_cast<char>(first))) + "'";
  text += ", length " + std::to_string(SlotLength(slot)) + ")";
  return text;
}

}  // namespace lexiprobe::dictfile
