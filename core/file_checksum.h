#pragma once

#include <cstddef>
#include <cstdint>

#include "core/piece_reading.h"
#include "core/run_progress.h"
#include "platform/file_system.h"

namespace sumvane {

// Files are read in pieces of this many bytes, one sequential pass.
inline constexpr std::size_t ReadBufferSize = 65521;  // 0xFFF1

// Puts the CRC-32 of the whole content of the file at `path` into `crc`. A file that could
// not be read to its end gets 0, the same value as an empty file; the outcome tells them
// apart. The reading ends at the first read that delivers nothing, so size is no limit.
// The caller tests the path for existence first; this does not. `progress`, when given, hears
// of every read and may stop the reading after any of them.
ReadOutcome ReadFileCrc32(FileSystem& fs, PathView path, std::uint32_t& crc,
                          RunProgress* progress = nullptr);

}  // namespace sumvane
