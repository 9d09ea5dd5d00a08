/*
 * Advances a running CRC-32 value byte by byte through the table, without the final complement.
 */
#include "core/crc32.h"

#include "core/crc32_table.h"

namespace sumvane {

std::uint32_t Crc32UpdateBytewise(std::uint32_t value, std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) value = CRC32Table[(value ^ b) & 0xFF] ^ (value >> 8);
  return value;
}

}  // namespace sumvane
