#include <array>
#include <cstddef>

#include "core/crc32_kernels.h"
#include "core/crc32_table.h"

namespace sumvane {
namespace {

constexpr std::size_t SliceWidth = 16;

using SlicingTables = std::array<std::array<std::uint32_t, 256>, SliceWidth>;

// Table k holds the running value of byte i followed by k zero bytes, so the sixteen bytes
// of one step can be looked up independently and their contributions added.
consteval SlicingTables MakeSlicingTables() {
  SlicingTables tables{};
  tables[0] = CRC32Table;
  for (std::size_t k = 1; k < SliceWidth; ++k) {
    for (std::size_t i = 0; i < 256; ++i) {
      const std::uint32_t previous = tables[k - 1][i];
      tables[k][i] = CRC32Table[previous & 0xFF] ^ (previous >> 8);
    }
  }
  return tables;
}

constexpr SlicingTables Tables = MakeSlicingTables();

static_assert(Tables[1][1] == 0x191B3141 && Tables[15][255] == 0x0D7139D7);

// Little-endian whatever the host; compilers turn this into one load where they can.
std::uint32_t LoadLittleEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

std::uint32_t Crc32UpdateSlicing16(std::uint32_t value, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= SliceWidth; p += SliceWidth, left -= SliceWidth) {
    // The running value enters as the first four message bytes; byte j of the step still
    // has 15 - j bytes after it.
    const std::uint32_t first = value ^ LoadLittleEndian32(p);
    std::uint32_t next = 0;
    for (std::size_t j = 0; j < 4; ++j)
      next ^= Tables[SliceWidth - 1 - j][(first >> (8 * j)) & 0xFF];
    for (std::size_t j = 4; j < SliceWidth; ++j) next ^= Tables[SliceWidth - 1 - j][p[j]];
    value = next;
  }
  for (; left > 0; ++p, --left) value = CRC32Table[(value ^ *p) & 0xFF] ^ (value >> 8);
  return value;
}

}  // namespace sumvane
