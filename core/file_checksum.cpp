#include "core/file_checksum.h"

#include <array>

#include "core/piece_reading.h"

namespace sumvane {

ReadOutcome ReadFileCrc32(FileSystem& fs, PathView path, std::uint32_t& crc,
                          RunProgress* progress) {
  crc = 0;
  OpenFile file(fs, path);
  if (!file.IsOpen()) return ReadOutcome::CouldNotOpen;

  std::array<std::uint8_t, ReadBufferSize> buffer;
  Crc32Accumulator value;
  PiecesEnd end = ReadPieces(file, PieceLimits::Reads(1), buffer, value, progress);
  if (end == PiecesEnd::LimitReached) {
    if (progress && value.Length() == buffer.size()) progress->LongFile(file.Size());
    end = ReadPieces(file, PieceLimits::All(), buffer, value, progress);
  }
  const ReadOutcome outcome = OutcomeOf(end);
  if (outcome == ReadOutcome::Complete) crc = value.Value();
  return outcome;
}

}  // namespace sumvane
