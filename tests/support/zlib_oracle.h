#pragma once
// zlib: the independent oracle that every checksum in the tests is compared with. Every zlib
// call of the tests is here, so that none of them leans on the code under test.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sumvane::testing {

// The CRC-32 of `bytes` by zlib.
inline std::uint32_t ZlibCrc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0),
                                          reinterpret_cast<const Bytef*>(bytes.data()),
                                          static_cast<uInt>(bytes.size())));
}

inline std::uint32_t ZlibCrc32(std::span<const std::uint8_t> bytes) {
  return ZlibCrc32(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The same value as the decimal text of a checksum line.
inline std::string ZlibCrc32Text(std::string_view bytes) {
  return std::to_string(ZlibCrc32(bytes));
}

// The kernels' running value after `bytes` (zlib takes and gives it complemented).
inline std::uint32_t ZlibUpdate(std::uint32_t value, std::span<const std::uint8_t> bytes) {
  return ~static_cast<std::uint32_t>(
      crc32(~value & 0xFFFFFFFFu, bytes.data(), static_cast<uInt>(bytes.size())));
}

// The CRC-32 of `zeros` zero bytes and then `tail`, as a sparse file holds them.
inline std::uint32_t ZlibCrc32OfZerosThen(std::uint64_t zeros, std::string_view tail) {
  uLong value = crc32(0, nullptr, 0);
  const std::vector<Bytef> block(1 << 20);
  for (std::uint64_t left = zeros; left > 0;) {
    const auto n = static_cast<uInt>(std::min<std::uint64_t>(left, block.size()));
    value = crc32(value, block.data(), n);
    left -= n;
  }
  value = crc32(value, reinterpret_cast<const Bytef*>(tail.data()), static_cast<uInt>(tail.size()));
  return static_cast<std::uint32_t>(value);
}

// zlib's crc32_combine for any length. Where its length type has 32 bits (Windows), a longer
// length is taken in steps: joining 0 after n bytes moves the first value past them.
inline std::uint32_t ZlibCombine(std::uint32_t first, std::uint32_t second, std::uint64_t length) {
  constexpr std::uint64_t Step = std::uint64_t{1} << 30;
  uLong value = first;
  for (; sizeof(z_off_t) < 8 && length > Step; length -= Step) {
    value = crc32_combine(value, 0, static_cast<z_off_t>(Step));
  }
  return static_cast<std::uint32_t>(crc32_combine(value, second, static_cast<z_off_t>(length)));
}

}  // namespace sumvane::testing
