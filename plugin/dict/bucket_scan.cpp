#include "plugin/dict/bucket_scan.h"

#include "plugin/dict/prefix_key.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LP_SCAN_X86 1
#endif

namespace lexiprobe {

namespace {

// Everything the paths share about one search.
struct Search {
  const unsigned char* bucket;
  std::uint32_t count;
  std::uint32_t tailLength;
  std::uint32_t bucketSize;
  std::uint32_t prefixBytes;
  std::uint64_t wordKey;

  Search(const unsigned char* b, std::uint32_t n, const unsigned char* tail, std::uint8_t length)
      : bucket(b), count(n), tailLength(length), bucketSize(n * length), prefixBytes(length < 8 ? length : 8) {
    wordKey = PrefixKey(tail, length, prefixBytes);
  }

  // Whether the entry's prefix leaves it possibly not below the word.
  bool Candidate(std::uint32_t index) const {
    const std::uint32_t start = index * tailLength;
    return PrefixKey(bucket + start, bucketSize - start, prefixBytes) >= wordKey;
  }
};

std::uint32_t PortableNext(const Search& s, std::uint32_t from) {
  for (std::uint32_t i = from; i < s.count; ++i) {
    if (s.Candidate(i)) return i;
  }
  return s.count;
}

#if defined(LP_SCAN_X86)

// One vector load of `width` bytes that begins at an entry covers
// `perStep` whole entries; `startMask` marks the lanes of their first bytes.
struct StepLayout {
  std::uint32_t perStep;
  std::uint32_t startMask;
};

StepLayout MakeStepLayout(std::uint32_t width, std::uint32_t tailLength) {
  StepLayout f{width / tailLength, 0};
  for (std::uint32_t e = 0; e < f.perStep; ++e) f.startMask |= 1u << (e * tailLength);
  return f;
}

// n / length for n up to 32, so that turning a lane into an entry costs no
// division.
struct LaneEntries {
  unsigned char quotient[17][33];
};

constexpr LaneEntries MakeLaneEntries() {
  LaneEntries table{};
  for (int length = 1; length <= 16; ++length) {
    for (int n = 0; n <= 32; ++n) table.quotient[length][n] = static_cast<unsigned char>(n / length);
  }
  return table;
}

constexpr LaneEntries kLaneEntries = MakeLaneEntries();

// The first confirmed entry among `hits` of a load whose lane 0 is the
// first byte of entry `base` (or, with `fromEnd`, whose last lane is the
// bucket's last byte), or `none`.
inline std::uint32_t FirstConfirmedAt(const Search& s, std::uint32_t base, bool fromEnd, std::uint32_t hits,
                                      bool exact, std::uint32_t none) {
  const unsigned char* quotient = kLaneEntries.quotient[s.tailLength];
  while (hits != 0) {
    const std::uint32_t lane = static_cast<std::uint32_t>(__builtin_ctz(hits));
    const std::uint32_t entry = fromEnd ? s.count - quotient[32 - lane] : base + quotient[lane];
    if (exact || s.Candidate(entry)) return entry;
    hits &= hits - 1;
  }
  return none;
}

// Tests the first two bytes of every entry of a 16-byte load; hits are
// confirmed on the full prefix.
__attribute__((target("sse2"))) std::uint32_t Sse2Next(const Search& s, std::uint32_t from) {
  if (s.tailLength > 8) return PortableNext(s, from);
  const StepLayout f = MakeStepLayout(16, s.tailLength);
  const int k0 = static_cast<int>(s.wordKey >> 56);
  const int k1 = static_cast<int>((s.wordKey >> 48) & 0xFF);
  const __m128i first = _mm_set1_epi8(static_cast<char>(k0));
  const __m128i second = _mm_set1_epi8(static_cast<char>(k1));
  const bool twoBytes = s.tailLength >= 2;
  std::uint32_t i = from;
  while (i < s.count) {
    const std::uint32_t start = i * s.tailLength;
    // The last entries, where a full load would reach past the bucket.
    if (s.bucketSize - start < 16) return PortableNext(s, i);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.bucket + start));
    // Unsigned byte compares through max and equality.
    const std::uint32_t ge0 = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, first), bytes)));
    const std::uint32_t eq0 = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, first)));
    std::uint32_t hits;
    if (twoBytes) {
      const std::uint32_t ge1 =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, second), bytes)));
      hits = ((ge0 & ~eq0) | (eq0 & (ge1 >> 1))) & f.startMask;
    } else {
      hits = ge0 & f.startMask;
    }
    const std::uint32_t found = FirstConfirmedAt(s, i, false, hits, false, s.count);
    if (found != s.count) return found;
    i += f.perStep;
  }
  return s.count;
}

// Shuffle indices that repeat a tail of `length` bytes along a vector.
// `fromStart`: lane p takes byte p % length, for a load that begins at an
// entry. `toEnd`: the same for a load that ends where the bucket ends, whose
// entries begin at 32 - length, 32 - 2 * length, ...
struct RepeatPattern {
  unsigned char fromStart[17][32];
  unsigned char toEnd[17][32];
};

constexpr RepeatPattern MakeRepeatPattern() {
  RepeatPattern pattern{};
  for (int length = 1; length <= 16; ++length) {
    const int phase = (length - 32 % length) % length;
    for (int p = 0; p < 32; ++p) {
      pattern.fromStart[length][p] = static_cast<unsigned char>(p % length);
      pattern.toEnd[length][p] = static_cast<unsigned char>((p + phase) % length);
    }
  }
  return pattern;
}

constexpr RepeatPattern kRepeatPattern = MakeRepeatPattern();


// The word's leading bytes, repeated along a vector so that every entry of
// a load meets them at its own first bytes.
struct Avx2Key {
  __m256i pattern;  // byte p holds the tail's byte p % tailLength
  __m256i first;    // the tail's first byte everywhere
  std::uint32_t starts;
  std::uint32_t depth;  // leading bytes compared: min(tailLength, 4)
};


// The entries of the load at `at` whose first `depth` bytes do not sort
// below the word's, as a mask of their first bytes' positions. The most
// significant byte decides unless equal, then the next, and so on.
__attribute__((target("avx2"))) inline std::uint32_t Avx2Hits(const Avx2Key& key, __m256i bytes) {
  const std::uint32_t eq = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, key.pattern)));
  const std::uint32_t ge = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(bytes, key.pattern), bytes)));
  const std::uint32_t gt = ge & ~eq;
  std::uint32_t hits = (ge >> (key.depth - 1)) & key.starts;
  for (std::uint32_t j = key.depth - 1; j-- > 0;) hits = ((gt >> j) & key.starts) | ((eq >> j) & key.starts & hits);
  return hits;
}

// Whether any entry of the load begins with a byte not below the tail's
// first: a cheaper test that passes over the run of smaller first bytes.
__attribute__((target("avx2"))) inline bool Avx2AnyFirstNotBelow(const Avx2Key& key, __m256i bytes) {
  const __m256i ge = _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, key.first), bytes);
  return (static_cast<std::uint32_t>(_mm256_movemask_epi8(ge)) & key.starts) != 0;
}

__attribute__((target("avx2"))) std::uint32_t Avx2Next(const Search& s, std::uint32_t from,
                                                         const unsigned char* tail) {
  if (s.tailLength > 16) return PortableNext(s, from);
  const StepLayout f = MakeStepLayout(32, s.tailLength);
  // Bytes of the load past the tail fall on lanes no entry's test looks at.
  const __m256i head16 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tail)));
  const std::uint32_t depth = s.tailLength < 4 ? s.tailLength : 4u;
  const Avx2Key key = {
      _mm256_shuffle_epi8(head16, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kRepeatPattern.fromStart[s.tailLength]))),
      _mm256_set1_epi8(static_cast<char>(tail[0])), f.startMask, depth};
  // With at most four bytes per entry the hits are exact; longer entries are
  // confirmed on their eight-byte prefix.
  const bool exact = depth == s.prefixBytes;
  const std::uint32_t stepBytes = f.perStep * s.tailLength;
  std::uint32_t i = from;
  while (i < s.count) {
    const std::uint32_t start = i * s.tailLength;
    const std::uint32_t left = s.bucketSize - start;
    if (left < 32) break;
    const unsigned char* at = s.bucket + start;
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    if (left >= stepBytes + 32) {
      // Two loads a round: the run of smaller first bytes goes by fast.
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + stepBytes));
      if (!Avx2AnyFirstNotBelow(key, bytes) && !Avx2AnyFirstNotBelow(key, next)) {
        i += 2 * f.perStep;
        continue;
      }
    }
    const std::uint32_t found = FirstConfirmedAt(s, i, false, Avx2Hits(key, bytes), exact, s.count);
    if (found != s.count) return found;
    i += f.perStep;
  }
  if (i >= s.count) return s.count;
  // The last entries, fewer than 32 bytes: one load that ends with the
  // bucket, its lanes before entry i masked off.
  if (s.bucketSize < 32) return PortableNext(s, i);
  const std::uint32_t loadStart = s.bucketSize - 32;
  std::uint32_t endStarts = 0;
  for (std::uint32_t p = 32 - s.tailLength;; p -= s.tailLength) {
    endStarts |= 1u << p;
    if (p < s.tailLength) break;
  }
  const std::uint32_t firstLane = i * s.tailLength - loadStart;
  const Avx2Key endKey = {
      _mm256_shuffle_epi8(head16, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kRepeatPattern.toEnd[s.tailLength]))),
      key.first, endStarts & ~((1u << firstLane) - 1), depth};
  const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.bucket + loadStart));
  return FirstConfirmedAt(s, 0, true, Avx2Hits(endKey, last), exact, s.count);
}

#endif  // LP_SCAN_X86

}  // namespace

bool ScanPathAvailable(ScanPath path) {
  switch (path) {
    case ScanPath::kPortable:
      return true;
#if defined(LP_SCAN_X86)
    case ScanPath::kSse2:
      return __builtin_cpu_supports("sse2");
    case ScanPath::kAvx2:
      return __builtin_cpu_supports("avx2");
#else
    default:
      return false;
#endif
  }
  return false;
}

std::uint32_t NextCandidateOn(ScanPath path, const unsigned char* bucket, std::uint32_t count, std::uint32_t from,
                              const unsigned char* tail, std::uint8_t tailLength) {
  const Search search(bucket, count, tail, tailLength);
  switch (path) {
#if defined(LP_SCAN_X86)
    case ScanPath::kSse2:
      return Sse2Next(search, from);
    case ScanPath::kAvx2:
      return Avx2Next(search, from, tail);
#endif
    default:
      return PortableNext(search, from);
  }
}

std::uint32_t NextCandidate(const unsigned char* bucket, std::uint32_t count, std::uint32_t from,
                            const unsigned char* tail, std::uint8_t tailLength) {
#if defined(LP_SCAN_X86)
  // The processor's features are read once by the runtime at start-up;
  // asking costs a load and a test.
  const ScanPath path = __builtin_cpu_supports("avx2")   ? ScanPath::kAvx2
                        : __builtin_cpu_supports("sse2") ? ScanPath::kSse2
                                                         : ScanPath::kPortable;
  return NextCandidateOn(path, bucket, count, from, tail, tailLength);
#else
  return NextCandidateOn(ScanPath::kPortable, bucket, count, from, tail, tailLength);
#endif
}

}  // namespace lexiprobe
