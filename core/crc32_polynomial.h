#pragma once

#include <cstdint>

namespace sumvane {

// The standard CRC-32 polynomial x^32 + x^26 + ... + 1, reflected: bit 31 holds x^0 and the
// x^32 term is left implicit. The table and the combine both shift through it.
inline constexpr std::uint32_t CRC32Polynomial = 0xEDB88320;

}  // namespace sumvane
