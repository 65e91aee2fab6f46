/*
 * Checks the books HostAllocator keeps on what it has handed out: live blocks and bytes, frees
 * that match no block, and failures made on request.
 */
#include "minihost/host_allocator.h"

#include <gtest/gtest.h>

namespace lexiprobe::minihost::testing {
namespace {

TEST(HostAllocator, CountsLiveBlocksAndBytes) {
  HostAllocator allocator;
  void* a = allocator.AllocBlock(100);
  // A request for 0 bytes still gets a block of its own: it makes the count 2 and adds nothing to
  // the 100 bytes.
  void* b = allocator.AllocBlock(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(allocator.liveBlocks(), 2u);
  EXPECT_EQ(allocator.liveBytes(), 100u);
  allocator.FreeBlock(a);
  // Freeing null changes no count, the stray one included.
  allocator.FreeBlock(nullptr);
  EXPECT_EQ(allocator.liveBlocks(), 1u);
  EXPECT_EQ(allocator.liveBytes(), 0u);
  allocator.FreeBlock(b);
  EXPECT_EQ(allocator.liveBlocks(), 0u);
  EXPECT_EQ(allocator.strayFrees(), 0u);
}

TEST(HostAllocator, NoticesFreesOfBlocksItDoesNotHold) {
  HostAllocator allocator;
  void* block = allocator.AllocBlock(8);
  allocator.FreeBlock(block);
  // Freeing the same pointer twice and freeing a stack address count one stray each, hence 2.
  allocator.FreeBlock(block);
  int local = 0;
  allocator.FreeBlock(&local);
  EXPECT_EQ(allocator.strayFrees(), 2u);
}

TEST(HostAllocator, FailsOnRequestOnceTheBudgetIsSpent) {
  HostAllocator allocator;
  allocator.FailAfter(1);
  void* first = allocator.AllocBlock(4);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(allocator.AllocBlock(4), nullptr);
  allocator.FreeBlock(first);
  // A budget of 1 let one request through; -1 lifts the limit again.
  allocator.FailAfter(-1);
  void* again = allocator.AllocBlock(4);
  EXPECT_NE(again, nullptr);
  allocator.FreeBlock(again);
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
