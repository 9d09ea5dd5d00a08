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
  for (bool first = true;; first = false) {
    const std::ptrdiff_t delivered = file.Read(buffer);
    if (delivered == 0) break;
    // Never retried: a failing device would otherwise hold the window forever.
    if (delivered < 0) return ReadOutcome::ReadFailed;
    const auto count = static_cast<std::size_t>(delivered);
    value = Crc32Update(value, std::span(buffer).first(count));
    if (!progress) continue;
    if (first && count == buffer.size()) progress->LongFile(file.Size());
    progress->BytesRead(count);
    if (progress->StopRequested()) return ReadOutcome::Stopped;
  }
  crc = ~value;
  return ReadOutcome::Complete;
}

}  // namespace sumvane
