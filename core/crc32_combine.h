#pragma once

#include <cstdint>

namespace sumvane {

// The CRC-32 of A followed by B, from the CRC-32 of A, the CRC-32 of B and the length of B in
// bytes, so that pieces of one file checksummed apart give the value of the whole.
std::uint32_t Crc32Combine(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength);

}  // namespace sumvane
