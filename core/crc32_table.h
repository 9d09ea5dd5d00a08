#pragma once

#include <array>
#include <cstdint>

#include "core/crc32_polynomial.h"

namespace sumvane {

// Entry i is the remainder of the byte i, shifted through the polynomial eight times.
consteval std::array<std::uint32_t, 256> MakeCrc32Table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ ((value & 1) ? CRC32Polynomial : 0);
    table[i] = value;
  }
  return table;
}

// Computed by the compiler and kept in the program's constant data.
inline constexpr std::array<std::uint32_t, 256> CRC32Table = MakeCrc32Table();

static_assert(CRC32Table[1] == 0x77073096 && CRC32Table[255] == 0x2D02EF8D);

}  // namespace sumvane
