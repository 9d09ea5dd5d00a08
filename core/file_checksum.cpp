#include "core/file_checksum.h"

#include <array>

#include "core/crc32.h"

namespace sumvane {

ReadOutcome ComputeFileCRC32(FileSystem& fs, PathView path, std::uint32_t& crc,
                             RunProgress* progress) {
  crc = 0;
  OpenFile file(fs, path);
  if (!file.IsOpen()) return ReadOutcome::CouldNotOpen;

  std::array<std::uint8_t, ReadBufferSize> buffer;
  std::uint32_t value = Crc32Start;
  for (;;) {
    const std::ptrdiff_t delivered = file.Read(buffer);
    if (delivered == 0) break;
    // Never retried: a failing device would otherwise hold the window forever.
    if (delivered < 0) return ReadOutcome::ReadFailed;
    value = Crc32Update(value, std::span(buffer).first(static_cast<std::size_t>(delivered)));
    if (progress) progress->BytesRead(static_cast<std::size_t>(delivered));
  }
  crc = ~value;
  return ReadOutcome::Complete;
}

}  // namespace sumvane
