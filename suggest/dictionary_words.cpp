#include "suggest/dictionary_words.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "dictfile/dictionary_file.h"

namespace lexiprobe::suggest {

namespace {

// One bucket's tails, read front to back.
struct Cursor {
  const char* at;
  const char* end;
  std::uint32_t tailLength;
  // The tail's first eight bytes, the first highest, zeros past its end:
  // most tails are ordered by these alone.
  std::uint64_t head = 0;

  void ReadHead() {
    head = 0;
    const std::uint32_t count = std::min<std::uint32_t>(tailLength, 8);
    for (std::uint32_t i = 0; i < count; ++i) head |= std::uint64_t{static_cast<unsigned char>(at[i])} << (56 - 8 * i);
  }
};

// a's tail sorts above b's: shorter first where one begins the other. Heads
// that differ order the tails as their bytes do (a zero past a tail's end
// stands below any byte of a longer one that differs there).
bool Above(const Cursor& a, const Cursor& b) {
  if (a.head != b.head) return a.head > b.head;
  const std::uint32_t shorter = std::min(a.tailLength, b.tailLength);
  const int order = shorter == 0 ? 0 : std::memcmp(a.at, b.at, shorter);
  return order != 0 ? order > 0 : a.tailLength > b.tailLength;
}

}  // namespace

void ForEachDictionaryWord(const std::string& path, const std::function<void(std::string_view stored)>& each) {
  dictfile::DictionaryFile file(path);
  if (!file.hasIndex()) return;
  std::vector<std::pair<std::string, std::uint32_t>> buckets;  // with their tails' length
  std::vector<Cursor> heap;
  std::string word;
  for (std::uint32_t row = 0; row < kIndexRows; ++row) {
    buckets.clear();
    heap.clear();
    buckets.reserve(kIndexColumns);
    for (std::uint32_t column = 0; column < kIndexColumns; ++column) {
      const std::uint32_t slot = row * kIndexColumns + column;
      if (!dictfile::SlotReachable(slot)) continue;
      const IndexEntry entry = file.Entry(slot);
      const std::uint32_t tailLength = SlotLength(slot) - 1;
      const std::uint64_t bytes = std::uint64_t{entry.wordCount} * tailLength;
      if (bytes == 0 || !dictfile::DictionaryFile::BucketInside(file.size(), entry.bucketOffset, bytes)) continue;
      buckets.emplace_back(std::string(), tailLength);
      if (!file.Read(entry.bucketOffset, static_cast<std::uint32_t>(bytes), buckets.back().first)) buckets.pop_back();
    }
    // Cursors only once every bucket of the row is read: reading moves none.
    for (const auto& [bucket, tailLength] : buckets) {
      heap.push_back(Cursor{bucket.data(), bucket.data() + bucket.size(), tailLength});
      heap.back().ReadHead();
    }
    std::make_heap(heap.begin(), heap.end(), Above);
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), Above);
      Cursor& next = heap.back();
      word.assign(1, static_cast<char>(row));
      word.append(next.at, next.tailLength);
      each(word);
      next.at += next.tailLength;
      if (next.end - next.at < static_cast<std::ptrdiff_t>(next.tailLength)) {
        heap.pop_back();
      } else {
        next.ReadHead();
        std::push_heap(heap.begin(), heap.end(), Above);
      }
    }
  }
}

}  // namespace lexiprobe::suggest
