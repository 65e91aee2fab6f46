#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "dictformat/layout.h"

namespace lexiprobe::cli {

// Collects words and lays them out as a dictionary: every non-empty bucket at
// its own offset after the index, in slot order, tails ascending without
// duplicates, empty slots all zero, maxBucketSize the largest bucket.
//
// Each slot keeps its tails back to back in one byte string, so memory is
// about the size of the tails themselves (plus duplicates until Finish).
class DictionaryWriter {
 public:
  DictionaryWriter();

  // Adds a script word of 2 to 40 Windows-1252 bytes; it is normalised here.
  void Add(std::string_view cp1252Word);

  // A slot that had more distinct words than a bucket can count.
  struct Overflow {
    std::uint32_t slot;
    std::uint32_t dropped;
  };
  struct Summary {
    std::uint64_t wordsStored = 0;
    std::uint64_t duplicates = 0;
    std::uint64_t slotFull = 0;  // words dropped from full slots
    std::vector<Overflow> overflows;
    std::uint32_t nonEmptyBuckets = 0;
    std::uint32_t largestBucket = 0;
    std::uint32_t largestBucketSlot = 0;
    std::uint64_t fileSize = 0;
  };

  // Sorts and de-duplicates every slot. The words past 65,535 of a slot (in
  // byte order) are dropped and counted. Call once, before Write.
  const Summary& Finish();
  // Writes the whole file; false when the stream fails.
  bool Write(std::FILE* out) const;

  // Header bytes 0..127: our tag, then zeros. Nothing reads them.
  static constexpr char kTag[] = "lexiprobe dictionary";

 private:
  std::vector<std::string> tails_;  // one per slot
  Summary summary_;
  bool finished_ = false;
};

}  // namespace lexiprobe::cli
