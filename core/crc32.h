#pragma once

#include <cstdint>
#include <span>

namespace sumvane {

// The running value of the standard CRC-32 (reflected, polynomial 0xEDB88320): start from
// Crc32Start, feed the bytes in order in pieces of any size, and complement the last value.
inline constexpr std::uint32_t Crc32Start = 0xFFFFFFFF;

// One table lookup per byte: the reference every faster kernel must agree with.
std::uint32_t Crc32UpdateBytewise(std::uint32_t value, std::span<const std::uint8_t> bytes);

// The same value as Crc32UpdateBytewise, by the fastest kernel this processor runs.
std::uint32_t Crc32Update(std::uint32_t value, std::span<const std::uint8_t> bytes);

// The CRC-32 of one whole byte sequence.
inline std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes) {
  return ~Crc32Update(Crc32Start, bytes);
}

}  // namespace sumvane
