/*
 * Hands out malloc blocks and records each in a map from address to requested size, against which
 * frees are checked and live bytes are totalled. Blocks still recorded at destruction are freed
 * then.
 */
#include "minihost/host_allocator.h"

#include <cstdlib>

#include "minihost/identifier_match.h"

namespace lexiprobe::minihost {

HostAllocator::~HostAllocator() {
  for (auto& block : blocks_) std::free(block.first);
}

Result LP_CALL HostAllocator::QueryInterface(const Identifier*, void** object) { return AnswerNoInterface(object); }

void* LP_CALL HostAllocator::AllocBlock(std::uint32_t size) {
  // failAfter_ counts down on successful allocations and stops at 0: set to 2, two requests
  // succeed and the third gets null. A negative value is never decremented.
  if (failAfter_ == 0) return nullptr;
  // A zero-byte request still gets a block of its own, so it can be freed.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  try {
    blocks_.emplace(block, size);
  } catch (...) {
    // A block missing from the map would later count as a stray free, so it is not handed out.
    std::free(block);
    return nullptr;
  }
  liveBytes_ += size;
  if (failAfter_ > 0) --failAfter_;
  return block;
}

std::uint32_t HostAllocator::BlockSize(const void* block) const {
  const auto found = blocks_.find(const_cast<void*>(block));
  return found != blocks_.end() ? found->second : 0;
}

void LP_CALL HostAllocator::FreeBlock(void* block) {
  if (block == nullptr) return;
  const auto found = blocks_.find(block);
  if (found == blocks_.end()) {
    // Only counted, since passing such a pointer to free would be undefined behaviour.
    ++strayFrees_;
    return;
  }
  liveBytes_ -= found->second;
  blocks_.erase(found);
  std::free(block);
}

}  // namespace lexiprobe::minihost
