#pragma once
// Shared by the carry-less-multiply kernels: the 128-bit fold and the final reduction.
// Every function carries the extensions it needs, so that including this header changes
// nothing about the instruction set of the rest of a file.

#include <immintrin.h>

#include <cstdint>
#include <span>

#include "core/crc32_fold_constants.h"
#include "core/crc32_kernels.h"

#define SUMVANE_TARGET_CLMUL __attribute__((target("pclmul,sse4.1")))

namespace sumvane::crc32_clmul {

// A fold pair in one register: the multiplier of the first lane low, of the second high.
SUMVANE_TARGET_CLMUL inline __m128i PairOf(crc32_fold::FoldPair pair) {
  return _mm_set_epi64x(static_cast<long long>(pair.second), static_cast<long long>(pair.first));
}

SUMVANE_TARGET_CLMUL inline __m128i Load128(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Moves `block` forward by the pair's distance and adds it to the block found there:
// block = L x^64 + H, and L x^(d+64) + H x^d == L (x^(d+64) mod P) + H (x^d mod P), each
// product at most 95 bits, so the result is again 128 bits with the same bit order.
SUMVANE_TARGET_CLMUL inline __m128i FoldInto(__m128i block, __m128i pair, __m128i data) {
  const __m128i first = _mm_clmulepi64_si128(block, pair, 0x00);
  const __m128i second = _mm_clmulepi64_si128(block, pair, 0x11);
  return _mm_xor_si128(_mm_xor_si128(first, second), data);
}

// The running value of a message whose last 128 bits, all earlier ones folded in, are
// `block`: the CRC is block * x^32 mod P, worked out in three steps.
SUMVANE_TARGET_CLMUL inline std::uint32_t Reduce(__m128i block) {
  const __m128i low32 = _mm_cvtsi32_si128(-1);
  const __m128i shifts = _mm_set_epi64x(static_cast<long long>(crc32_fold::X64),
                                        static_cast<long long>(crc32_fold::X96));
  const __m128i barrett = _mm_set_epi64x(static_cast<long long>(crc32_fold::Polynomial),
                                         static_cast<long long>(crc32_fold::Mu));
  // 128 to 96 bits: (L x^64 + H) x^32 == L (x^96 mod P) + H x^32.
  const __m128i t =
      _mm_xor_si128(_mm_clmulepi64_si128(block, shifts, 0x00), _mm_srli_si128(block, 8));
  // 96 to 64 bits: the top 32 powers of t are replaced by their multiple of x^64 mod P.
  const __m128i u = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(t, low32), shifts, 0x10),
                                  _mm_srli_si128(t, 4));
  // Barrett: q = floor(floor(u / x^32) Mu / x^32), and u + q P leaves the remainder in the
  // second 32-bit word.
  const __m128i q =
      _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(u, low32), barrett, 0x00), low32);
  const __m128i remainder = _mm_xor_si128(u, _mm_clmulepi64_si128(q, barrett, 0x10));
  return static_cast<std::uint32_t>(_mm_extract_epi32(remainder, 1));
}

// The common end of the folding kernels: the rest of the message goes into `block` 16 bytes
// at a time, the block is reduced, and the last 0..15 bytes go through the tables.
SUMVANE_TARGET_CLMUL inline std::uint32_t FinishFolding(__m128i block,
                                                        std::span<const std::uint8_t> rest) {
  const __m128i by1 = PairOf(crc32_fold::Fold1x128);
  for (; rest.size() >= 16; rest = rest.subspan(16)) {
    block = FoldInto(block, by1, Load128(rest.data()));
  }
  return Crc32UpdateSlicing16(Reduce(block), rest);
}

}  // namespace sumvane::crc32_clmul
