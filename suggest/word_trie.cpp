/*
 * Turns pairs of key and id into a flat trie image, and checks such an image before it is read.
 * Add only collects; Build works on a sorted copy, grows a trie with child lists, finds the
 * lengths from the leaves up, numbers the nodes depth first and writes them with their postings.
 * TrieView::Open sets its pointers only once the declared counts fit the size given.
 */
#include "suggest/word_trie.h"

#include <algorithm>
#include <stdexcept>

#include "dictformat/big_endian.h"

namespace lexiprobe::suggest {

void TrieBuilder::Add(std::string_view key, std::uint32_t id) { entries_.emplace_back(std::string(key), id); }

namespace {

// A node while the trie is being built. Nodes name each other by index because the list holding
// them moves as it grows.
struct BuildNode {
  unsigned char label = 0;
  std::vector<std::uint32_t> children;  // indices into the node list, by label
  std::vector<std::uint32_t> ids;
  unsigned char minBelow = 255;
  unsigned char maxBelow = 0;
};

}  // namespace

std::string TrieBuilder::Build() const {
  auto entries = entries_;
  // Pairs sort by key, then id, so only exact repeats are dropped next: a key with two ids keeps
  // both, in ascending order.
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

  // A pointer trie first; sorted keys give children in label order.
  std::vector<BuildNode> nodes(1);
  for (const auto& [key, id] : entries) {
    // The limit keeps every length below 255, which marks a node with no entry found yet.
    if (key.size() > 254) throw std::length_error("trie key longer than 254 bytes");
    std::uint32_t at = 0;
    for (unsigned char c : key) {
      const auto& children = nodes[at].children;
      // Only the last child can match: keys come sorted, so a smaller label is finished with once
      // a larger one has appeared.
      if (children.empty() || nodes[children.back()].label != c) {
        const auto added = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(BuildNode{});  // may move nodes[at]
        nodes.back().label = c;
        // The reference `children` may dangle after the push, so the node is looked up again.
        nodes[at].children.push_back(added);
      }
      at = nodes[at].children.back();
    }
    nodes[at].ids.push_back(id);
  }
  // Lengths below each node, children before parents (they come later).
  for (std::size_t i = nodes.size(); i-- > 0;) {
    BuildNode& node = nodes[i];
    if (!node.ids.empty()) node.minBelow = 0;
    for (std::uint32_t child : node.children) {
      const BuildNode& c = nodes[child];
      if (c.minBelow == 255) continue;
      node.minBelow = std::min<unsigned char>(node.minBelow, static_cast<unsigned char>(c.minBelow + 1));
      node.maxBelow = std::max<unsigned char>(node.maxBelow, static_cast<unsigned char>(c.maxBelow + 1));
    }
    // Only the root of an empty trie still has the marker here, as every other node lies on the
    // way to an entry.
    if (node.minBelow == 255) node.minBelow = 0;
  }
  // Depth-first numbering, children by label.
  std::vector<std::uint32_t> order;
  std::vector<std::uint32_t> subtreeEnd(nodes.size());
  order.reserve(nodes.size());
  std::vector<std::pair<std::uint32_t, bool>> walk{{0, false}};
  // Each node is popped twice: first to be numbered, then after its whole subtree, when the size
  // of `order` is the number the next node outside will get. If the root has children a and b, and
  // a has a child c, the order is root, a, c, b, and the subtree of a ends at 3.
  while (!walk.empty()) {
    const auto [at, done] = walk.back();
    walk.pop_back();
    if (done) {
      subtreeEnd[at] = static_cast<std::uint32_t>(order.size());
      continue;
    }
    order.push_back(at);
    walk.emplace_back(at, true);
    const auto& children = nodes[at].children;
    // Pushed last to first, so that the smallest label is popped first.
    for (std::size_t c = children.size(); c-- > 0;) walk.emplace_back(children[c], false);
  }

  std::size_t postingCount = 0;
  for (const BuildNode& node : nodes) postingCount += node.ids.size();
  if (nodes.size() > 0xFFFFFFFFu || postingCount > 0xFFFFFFFFu) throw std::length_error("trie too large");
  const int width = nodes.size() < (1u << 24) && postingCount < (1u << 24) ? 3 : 4;
  const std::size_t nodeSize = 2 * static_cast<std::size_t>(width) + 2;
  // Postings in depth-first order that count 0, 1, 2, ... need no array.
  bool identity = true;
  std::uint32_t next = 0;
  for (std::uint32_t at : order) {
    // Ids 0, 1, 2 in this order pass; 0, 2, 1 fail at the second, and the answer then stays false.
    for (std::uint32_t id : nodes[at].ids) identity = identity && id == next++;
  }
  const std::size_t postingBytes = identity ? 0 : width * postingCount;
  std::string image(TrieView::kHeaderSize + nodeSize * nodes.size() + postingBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(image.data());
  WriteBigEndian(out, static_cast<std::uint32_t>(nodes.size()), 4);
  WriteBigEndian(out + 4, static_cast<std::uint32_t>(postingCount), 4);
  out[8] = static_cast<unsigned char>(width);
  out[9] = identity ? 1 : 0;
  unsigned char* postings = out + TrieView::kHeaderSize + nodeSize * nodes.size();
  std::uint32_t posting = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const BuildNode& node = nodes[order[i]];
    unsigned char* at = out + TrieView::kHeaderSize + nodeSize * i;
    WriteBigEndian(at, subtreeEnd[order[i]], width);
    // Written before this node's ids are counted, so a node without ids gets the same start as the
    // next one and thus an empty range.
    WriteBigEndian(at + width, posting, width);
    at[2 * width] = node.label;
    at[2 * width + 1] = static_cast<unsigned char>(std::min<int>(node.minBelow, 7) << 5 | std::min<int>(node.maxBelow, 31));
    for (std::uint32_t id : node.ids) {
      // The posting number advances even when no array is written, since the nodes' ranges still
      // rely on it.
      if (!identity) WriteBigEndian(postings + static_cast<std::size_t>(width) * posting, id, width);
      ++posting;
    }
  }
  return image;
}

bool TrieView::Open(const unsigned char* data, std::size_t size) {
  *this = TrieView();
  if (size < kHeaderSize) return false;
  const std::uint32_t nodes = ReadBigEndian32(data);
  const std::uint32_t postings = ReadBigEndian32(data + 4);
  const std::size_t width = data[8];
  const bool identity = (data[9] & 1) != 0;
  if (width != 3 && width != 4) return false;
  const std::size_t nodeSize = 2 * width + 2;
  const std::size_t room = size - kHeaderSize;
  // Dividing the room avoids a product that might wrap: at width 3, 100 bytes leave 88 after the
  // header, enough for 11 nodes. It also keeps the subtraction below from going under zero.
  if (nodes > room / nodeSize) return false;
  if (!identity && postings > (room - nodes * nodeSize) / width) return false;
  nodes_ = data + kHeaderSize;
  postings_ = nodes_ + nodeSize * nodes;
  nodeCount_ = nodes;
  postingCount_ = postings;
  width_ = width;
  nodeSize_ = nodeSize;
  identity_ = identity;
  return true;
}

}  // namespace lexiprobe::suggest
