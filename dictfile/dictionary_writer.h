#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictformat/layout.h"

namespace lexiprobe::dictfile {

// Collects words and lays them out as a dictionary: every non-empty bucket at
// its own offset after the index, in slot order, tails ascending without
// duplicates, empty slots all zero, maxBucketSize the largest bucket.
//
// Each slot keeps its tails back to back in one byte string, so memory is
// about the size of the tails themselves: a slot whose string has doubled
// since it was last sorted is sorted and its duplicates merged, so words
// added again and again (a list that repeats its lines) cost no more.
class DictionaryWriter {
 public:
  DictionaryWriter();

  // Adds a script word of 2 to 40 Windows-1252 bytes; it is normalised here.
  // `rank` orders the words of a slot that has more than a bucket can
  // count: the lower ranks are kept (an affix dictionary gives a form the
  // number of affixes that made it). A slot that has had more words than
  // that keeps only those that may still be stored: a word that goes after
  // them is counted and not kept. False when the slot does not hold the
  // word now (it went after those, or is too short or long): then nothing
  // else need know of this spelling, so that what is kept beside the words
  // (their case forms, their capitals) follows the words held, not the
  // forms made. A word the slot holds, also one that came again after them
  // with a higher rank, gives true. A word that goes after them may be one
  // of the words added since the slot was last sorted: with SetHeldLater
  // it is told there, with its `tag`, once the slot is sorted and holds it.
  bool Add(std::string_view cp1252Word, int rank = 0, unsigned char tag = 0);
  void SetHeldLater(std::function<void(std::string_view cp1252Word, unsigned char tag)> heldLater) {
    heldLater_ = std::move(heldLater);
  }
  // Keeps a word out of the dictionary, whatever adds it (a hunspell
  // FORBIDDENWORD form). The dictionary folds case, so the word is stored
  // after all when a word that differs from it in case alone is added after
  // the exclusion (FTP is forbidden, ftp is a word: ftp, and so FTP, are
  // found); a word added before it is taken out whatever its case.
  void Exclude(std::string_view cp1252Word);

  // A slot that had more distinct words than a bucket can count.
  struct Overflow {
    std::uint32_t slot;
    std::uint64_t dropped;
  };
  struct Summary {
    std::uint64_t wordsStored = 0;
    std::uint64_t duplicates = 0;
    std::uint64_t slotFull = 0;  // words dropped from full slots
    std::uint64_t excluded = 0;  // words kept out by Exclude (each addition counted)
    std::vector<Overflow> overflows;
    std::uint32_t nonEmptyBuckets = 0;
    std::uint32_t largestBucket = 0;
    std::uint32_t largestBucketSlot = 0;
    std::uint64_t fileSize = 0;
  };

  // Sorts and de-duplicates every slot. The words past 65,535 of a slot (by
  // rank, then in byte order) are dropped and counted: a word dropped early
  // that comes again is counted again. Call once, before Write.
  const Summary& Finish();
  // The bytes the words held take, their ranks included.
  std::uint64_t heldBytes() const { return heldBytes_; }
  // Writes the whole file; false when the stream fails.
  bool Write(std::FILE* out) const;
  // Whether the dictionary stores `stored` (a word as NormaliseScriptWord
  // gives it); only after Finish.
  bool Stores(std::string_view stored) const;

  // Header bytes 0..127: our tag, then zeros. Nothing reads them.
  static constexpr char kTag[] = "lexiprobe dictionary";

 private:
  std::vector<std::string> tails_;     // one per slot
  std::vector<std::string> ranks_;     // per slot, a byte a word; empty while every rank is 0
  std::vector<std::uint32_t> merged_;  // per slot, the size of its string when its duplicates were last merged
  // Sorts a slot's tails (a repeated tail's lowest rank first) and keeps the
  // first of each; counts what it drops as duplicates. A slot left with more
  // words than a bucket counts is cut.
  void MergeDuplicates(std::uint32_t slot);
  // Of a slot's sorted distinct words, keeps those Finish would: the lowest
  // ranks, then byte order, and every word an exclusion may take out.
  void Cut(std::uint32_t slot);
  bool MayBeExcluded(const std::string& stored) const { return excludedStored_.count(stored) > 0; }
  // Per slot, once it has been cut: the last word kept (its rank, its tail).
  // A word that goes after it is dropped as it comes.
  struct Cutoff {
    bool set = false;
    unsigned char rank = 0;
    std::string tail;
  };
  std::vector<Cutoff> cutoffs_;
  std::vector<std::uint64_t> dropped_;        // per slot, by cuts and as words came
  std::unordered_set<std::string> excluded_;  // as given to Exclude
  // Excluded words as stored, and whether a word of another case came after.
  std::unordered_map<std::string, bool> excludedStored_;
  // What slot `slot`'s words and ranks take.
  std::uint64_t SlotBytes(std::uint32_t slot) const {
    return tails_[slot].size() + ranks_[slot].size() + pending_[slot].size();
  }
  // Tells heldLater_ of the pending words the slot, sorted, holds; forgets them all.
  void TellPending(std::uint32_t slot);
  std::function<void(std::string_view, unsigned char)> heldLater_;
  // Per slot, words that went after it as it stood, each its length, its
  // tag and its bytes: some may be among the words not sorted yet.
  std::vector<std::string> pending_;
  std::uint64_t heldBytes_ = 0;
  Summary summary_;
  bool finished_ = false;
};

}  // namespace lexiprobe::dictfile
