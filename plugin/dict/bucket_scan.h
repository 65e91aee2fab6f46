#pragma once

#include <cstdint>

namespace lexiprobe {

// Finding where a bucket scan stops. A bucket holds `count` tails of
// `tailLength` bytes end to end, in any order; the scan takes them in order
// and the first one that does not sort below the word's tail decides.
//
// NextCandidate skips, from entry `from` on, every entry whose first
// min(tailLength, 8) bytes already sort below the word's, and returns the
// index of the first entry it cannot rule out (or `count`). Only the
// bucket's own count * tailLength bytes are read. `tail` must be followed by
// readable bytes up to 16 in all (the word buffer always is), so that it can
// be loaded whole. Several entries are tested per step where the processor
// allows; every path gives the same index.
std::uint32_t NextCandidate(const unsigned char* bucket, std::uint32_t count, std::uint32_t from,
                            const unsigned char* tail, std::uint8_t tailLength);

// The paths behind NextCandidate, for tests that hold them to one another.
enum class ScanPath { kPortable, kSse2, kAvx2 };
bool ScanPathAvailable(ScanPath path);
std::uint32_t NextCandidateOn(ScanPath path, const unsigned char* bucket, std::uint32_t count, std::uint32_t from,
                              const unsigned char* tail, std::uint8_t tailLength);

}  // namespace lexiprobe
