#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "minihost/host_owned_object.h"
#include "plugin/host/host_allocator.h"

namespace lexiprobe::minihost {

// The host's memory for the plug-in. It keeps every live block with its size,
// so tests can see what is left and a free of a block it never gave out is
// noticed rather than corrupting the heap.
class HostAllocator final : public HostOwnedObject<lexiprobe::HostAllocator> {
 public:
  HostAllocator() = default;
  ~HostAllocator();

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  void* LP_CALL AllocBlock(std::uint32_t size) override;
  void LP_CALL FreeBlock(void* block) override;

  std::size_t liveBlocks() const { return blocks_.size(); }
  std::uint64_t liveBytes() const { return liveBytes_; }
  // The size a live block was asked with; 0 for anything else.
  std::uint32_t BlockSize(const void* block) const;
  // Frees of a pointer that was not a live block: double or foreign frees.
  std::uint32_t strayFrees() const { return strayFrees_; }
  // After this many further successful allocations every request fails;
  // negative means never.
  void FailAfter(std::int64_t allocations) { failAfter_ = allocations; }

 private:
  std::unordered_map<void*, std::uint32_t> blocks_;
  std::uint64_t liveBytes_ = 0;
  std::uint32_t strayFrees_ = 0;
  std::int64_t failAfter_ = -1;
};

}  // namespace lexiprobe::minihost
