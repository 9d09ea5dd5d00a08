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
  const PiecesEnd end =
      ReadWholeFile(file, buffer, value, progress, [progress](OpenFile& open, const auto&) {
        if (progress) progress->LongFile(open.Size());
        return false;
      });
  const ReadOutcome outcome = OutcomeOf(end);
  if (outcome == ReadOutcome::Complete) crc = value.Value();
  return outcome;
}

}  // namespace sumvane
