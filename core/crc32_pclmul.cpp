#include <cstddef>

#include "core/crc32_clmul.h"
#include "core/crc32_kernels.h"

namespace sumvane {

// The message is a polynomial over GF(2); four 128-bit registers run over it 64 bytes at a
// time, each multiplied forward by 512 bits and added to the next block of its own stream,
// until at most 63 bytes are left. Then the four become one and the rest is folded 16
// bytes at a time; the last 0..15 bytes go through the table after the reduction.
SUMVANE_TARGET_CLMUL std::uint32_t Crc32UpdatePclmul(std::uint32_t value,
                                                     std::span<const std::uint8_t> bytes) {
  // Four registers need 64 bytes to start with; shorter input goes through the tables,
  // where the fixed cost of the final reduction would weigh most anyway.
  if (bytes.size() < 64) return Crc32UpdateSlicing16(value, bytes);
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();

  // The running value enters as the first 32 message bits.
  const __m128i start = _mm_cvtsi32_si128(static_cast<int>(value));
  __m128i registers[4] = {_mm_xor_si128(crc32_clmul::Load128(p), start),
                          crc32_clmul::Load128(p + 16), crc32_clmul::Load128(p + 32),
                          crc32_clmul::Load128(p + 48)};
  p += 64;
  left -= 64;

  // Fold blocks of 64.
  const __m128i by4 = crc32_clmul::PairOf(crc32_fold::Fold1x512);
  for (; left >= 64; p += 64, left -= 64) {
    for (int i = 0; i < 4; ++i) {
      registers[i] = crc32_clmul::FoldInto(registers[i], by4, crc32_clmul::Load128(p + 16 * i));
    }
  }

  // Fold into 128 bits, then go on 16 bytes at a time.
  const __m128i by1 = crc32_clmul::PairOf(crc32_fold::Fold1x128);
  __m128i block = registers[0];
  for (int i = 1; i < 4; ++i) block = crc32_clmul::FoldInto(block, by1, registers[i]);
  return crc32_clmul::FinishFolding(block, {p, left});
}

}  // namespace sumvane
