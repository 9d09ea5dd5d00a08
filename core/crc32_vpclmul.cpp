#include <cstddef>

#include "core/crc32_clmul.h"
#include "core/crc32_kernels.h"

#define SUMVANE_TARGET_VPCLMUL __attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1")))

namespace sumvane {
namespace {

// The same pair in each of the four 128-bit lanes.
SUMVANE_TARGET_VPCLMUL __m512i BroadcastPair(crc32_fold::FoldPair pair) {
  const auto first = static_cast<long long>(pair.first);
  const auto second = static_cast<long long>(pair.second);
  return _mm512_set_epi64(second, first, second, first, second, first, second, first);
}

SUMVANE_TARGET_VPCLMUL __m512i Load512(const std::uint8_t* p) {
  return _mm512_loadu_si512(p);
}

// One 128-bit lane; the masked form, since the plain one starts from an undefined register
// that GCC 12 warns about.
template <int index>
SUMVANE_TARGET_VPCLMUL __m128i Lane(__m512i block) {
  return _mm512_maskz_extracti32x4_epi32(0xF, block, index);
}

// crc32_clmul::FoldInto on four 128-bit lanes at once; 0x96 is the three-way XOR.
SUMVANE_TARGET_VPCLMUL __m512i FoldInto(__m512i block, __m512i pairs, __m512i data) {
  return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(block, pairs, 0x00),
                                   _mm512_clmulepi64_epi128(block, pairs, 0x11), data, 0x96);
}

}  // namespace

// Four 512-bit registers run over the message 256 bytes at a time, each multiplied forward
// by 2048 bits; the four then become one, which goes on 64 bytes at a time; its four lanes
// become one 128-bit block, which goes on 16 bytes at a time as in the 128-bit kernel.
SUMVANE_TARGET_VPCLMUL std::uint32_t Crc32UpdateVpclmul512(std::uint32_t value,
                                                           std::span<const std::uint8_t> bytes) {
  // Four registers need 256 bytes to start with; below that the 128-bit kernel has less to
  // set up and narrow down.
  if (bytes.size() < 256) return Crc32UpdatePclmul(value, bytes);
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();

  // The running value enters as the first 32 message bits.
  const __m512i start = _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(value)));
  __m512i registers[4] = {_mm512_xor_si512(Load512(p), start), Load512(p + 64), Load512(p + 128),
                          Load512(p + 192)};
  p += 256;
  left -= 256;

  // Fold blocks of 256.
  const __m512i by4 = BroadcastPair(crc32_fold::Fold4x512);
  for (; left >= 256; p += 256, left -= 256) {
    for (int i = 0; i < 4; ++i) registers[i] = FoldInto(registers[i], by4, Load512(p + 64 * i));
  }

  // Fold into 512 bits: registers 0, 1 and 2 lie 1536, 1024 and 512 bits before the last.
  __m512i block = FoldInto(registers[2], BroadcastPair(crc32_fold::Fold1x512), registers[3]);
  block = FoldInto(registers[1], BroadcastPair(crc32_fold::Fold2x512), block);
  block = FoldInto(registers[0], BroadcastPair(crc32_fold::Fold3x512), block);

  // Fold blocks of 64.
  const __m512i by1 = BroadcastPair(crc32_fold::Fold1x512);
  for (; left >= 64; p += 64, left -= 64) block = FoldInto(block, by1, Load512(p));

  // Fold into 128 bits: lanes 0, 1 and 2 lie 384, 256 and 128 bits before lane 3, which is
  // kept as it is (its multipliers are zero and it is added back instead).
  const __m512i towardsLast =
      _mm512_set_epi64(0, 0, static_cast<long long>(crc32_fold::Fold1x128.second),
                       static_cast<long long>(crc32_fold::Fold1x128.first),
                       static_cast<long long>(crc32_fold::Fold2x128.second),
                       static_cast<long long>(crc32_fold::Fold2x128.first),
                       static_cast<long long>(crc32_fold::Fold3x128.second),
                       static_cast<long long>(crc32_fold::Fold3x128.first));
  const __m512i folded = FoldInto(block, towardsLast, _mm512_maskz_mov_epi64(0xC0, block));
  const __m128i narrow = _mm_xor_si128(_mm_xor_si128(Lane<0>(folded), Lane<1>(folded)),
                                       _mm_xor_si128(Lane<2>(folded), Lane<3>(folded)));

  return crc32_clmul::FinishFolding(narrow, {p, left});
}

}  // namespace sumvane
