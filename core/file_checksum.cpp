/*
 * Checksums one whole file through a buffer on the stack.
 */
#include "core/file_checksum.h"

#include <array>

namespace sumvane {

ReadOutcome ReadFileCrc32(FileSystem& fs, PathView path, std::uint32_t& crc,
                          RunListener* progress) {
  std::array<std::uint8_t, ReadBufferSize> buffer;
  // The callback never takes the rest, so the optional always holds an outcome.
  return *ReadFileInPieces(fs, path, buffer, crc, progress,
                           [](OpenFile&, const Crc32Accumulator&) { return false; });
}

}  // namespace sumvane
