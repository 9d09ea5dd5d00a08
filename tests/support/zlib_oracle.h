#pragma once

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace sumvane::testing {

// The CRC-32 of `bytes` by zlib: the independent oracle every checksum test compares with.
inline std::uint32_t ZlibCrc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0),
                                          reinterpret_cast<const Bytef*>(bytes.data()),
                                          static_cast<uInt>(bytes.size())));
}

}  // namespace sumvane::testing
