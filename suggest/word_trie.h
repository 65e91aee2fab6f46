#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::suggest {

// A trie of byte strings laid out to be read in place from a mapped file.
// Nodes are in depth-first order, children by label, so a walk reads the
// file mostly forward; each node says where its subtree ends, and lists the
// ids (postings) of the entries that end at it.
//
//   u32 nodeCount, u32 postingCount, u8 width (3 or 4), u8 flags, 2 bytes 0,
//   nodeCount nodes of 2 * width + 2 bytes:
//     subtreeEnd, firstPosting (width bytes each), u8 label,
//     u8 lengths: maxBelow in the low 5 bits (31: 31 or more), minBelow in
//     the high 3 (7: 7 or more)
//   postingCount ids of width bytes, unless flags bit 0 says that every
//     posting is its own place (the ids of a list's sorted words), and
//     then none
//
// The width is 3 when every count fits in 24 bits (the node is then 8
// bytes), else 4. Node 0 is the root. A node's children start right after
// it and each child's subtreeEnd is where the next one starts, up to the
// node's own subtreeEnd. A node's postings run up to the next node's
// firstPosting. minBelow and maxBelow are the fewest and most bytes from the
// node to an entry's end beneath it (as bounds: at least, at most), which
// lets a search skip subtrees whose lengths cannot match. All integers
// big-endian.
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
  static constexpr std::size_t kHeaderSize = 12;

  TrieView() = default;
  // False when the image is too short for the counts it declares, or its
  // width is neither 3 nor 4.
  bool Open(const unsigned char* data, std::size_t size);

  std::uint32_t nodeCount() const { return nodeCount_; }
  bool empty() const { return nodeCount_ == 0; }

  struct Node {
    std::uint32_t subtreeEnd;  // as stored: the walk checks it
    std::uint32_t firstPosting;
    std::uint32_t postingEnd;  // both 0 when the range is not inside
    unsigned char label;
    unsigned char minBelow;  // no entry below is shorter
    unsigned char maxBelow;  // nor longer (kNoMaxBelow: no bound)
  };
  static constexpr unsigned char kNoMaxBelow = 255;
  // `index` must be below nodeCount().
  Node Load(std::uint32_t index) const {
    const unsigned char* at = nodes_ + nodeSize_ * std::size_t{index};
    Node node;
    node.subtreeEnd = Field(at);
    node.firstPosting = Field(at + width_);
    node.postingEnd = index + 1 < nodeCount_ ? Field(at + nodeSize_ + width_) : postingCount_;
    if (node.postingEnd > postingCount_ || node.firstPosting > node.postingEnd) node.firstPosting = node.postingEnd = 0;
    node.label = at[2 * width_];
    const unsigned char lengths = at[2 * width_ + 1];
    node.minBelow = lengths >> 5;
    node.maxBelow = (lengths & 31) == 31 ? kNoMaxBelow : lengths & 31;
    return node;
  }
  // `at` must be below the posting count.
  std::uint32_t Posting(std::uint32_t at) const {
    return identity_ ? at : Field(postings_ + width_ * std::size_t{at});
  }

 private:
  std::uint32_t Field(const unsigned char* at) const {
    const std::uint32_t low = (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
    return width_ == 3 ? low : (low << 8) | at[3];
  }

  const unsigned char* nodes_ = nullptr;
  const unsigned char* postings_ = nullptr;
  std::uint32_t nodeCount_ = 0;
  std::uint32_t postingCount_ = 0;
  std::size_t width_ = 4;
  std::size_t nodeSize_ = 10;
  bool identity_ = false;
};

}  // namespace lexiprobe::suggest
