#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictformat/big_endian.h"

namespace lexiprobe::suggest {

// A trie of byte strings laid out to be read in place from a mapped file.
// Nodes are in depth-first order, children by label, so a walk reads the
// file mostly forward; each node says where its subtree ends, and lists the
// ids (postings) of the entries that end at it.
//
//   u32 nodeCount, u32 postingCount,
//   nodeCount nodes of 12 bytes: u32 subtreeEnd, u32 firstPosting,
//                                u8 label, u8 minBelow, u8 maxBelow, u8 0
//   postingCount u32 ids
//
// Node 0 is the root. A node's children start right after it and each
// child's subtreeEnd is where the next one starts, up to the node's own
// subtreeEnd. A node's postings run up to the next node's firstPosting.
// minBelow and maxBelow are the fewest and most bytes from the node to an
// entry's end beneath it, which lets a search skip subtrees whose lengths
// cannot match. All integers big-endian.
class TrieBuilder {
 public:
  // Keys in any order; a key may come more than once, with other ids.
  void Add(std::string_view key, std::uint32_t id);
  std::string Build() const;

 private:
  std::vector<std::pair<std::string, std::uint32_t>> entries_;
};

// Reads a trie image without trusting it: every index is checked before it
// is used, so a damaged image gives wrong candidates, never a bad read.
class TrieView {
 public:
  static constexpr std::size_t kNodeSize = 12;
  static constexpr std::size_t kHeaderSize = 8;

  TrieView() = default;
  // False when the image is too short for the counts it declares.
  bool Open(const unsigned char* data, std::size_t size);

  std::uint32_t nodeCount() const { return nodeCount_; }
  bool empty() const { return nodeCount_ == 0; }

  struct Node {
    std::uint32_t subtreeEnd;  // as stored: the walk checks it
    std::uint32_t firstPosting;
    std::uint32_t postingEnd;  // both 0 when the range is not inside
    unsigned char label;
    unsigned char minBelow;
    unsigned char maxBelow;
  };
  // `index` must be below nodeCount().
  Node Load(std::uint32_t index) const {
    const unsigned char* at = nodes_ + kNodeSize * index;
    Node node;
    node.subtreeEnd = ReadBigEndian32(at);
    node.firstPosting = ReadBigEndian32(at + 4);
    node.postingEnd = index + 1 < nodeCount_ ? ReadBigEndian32(at + kNodeSize + 4) : postingCount_;
    if (node.postingEnd > postingCount_ || node.firstPosting > node.postingEnd) node.firstPosting = node.postingEnd = 0;
    node.label = at[8];
    node.minBelow = at[9];
    node.maxBelow = at[10];
    return node;
  }
  // `at` must be below the posting count.
  std::uint32_t Posting(std::uint32_t at) const { return ReadBigEndian32(postings_ + 4 * std::size_t{at}); }

 private:
  const unsigned char* nodes_ = nullptr;
  const unsigned char* postings_ = nullptr;
  std::uint32_t nodeCount_ = 0;
  std::uint32_t postingCount_ = 0;
};

}  // namespace lexiprobe::suggest
