/*
 * Reads an open file piece by piece into a running CRC-32 and tells why it stopped; OutcomeOf
 * turns that reason into the outcome of a whole file.
 */
#include "core/piece_reading.h"

#include <algorithm>

namespace sumvane {

ReadOutcome OutcomeOf(PiecesEnd end) {
  switch (end) {
    case PiecesEnd::ReadFailed:
      return ReadOutcome::ReadFailed;
    case PiecesEnd::Stopped:
      return ReadOutcome::Stopped;
    case PiecesEnd::FileEnded:
    // A reached limit counts as complete, so whoever set one must see to the bytes beyond it.
    case PiecesEnd::LimitReached:
      break;
  }
  return ReadOutcome::Complete;
}

PiecesEnd ReadPieces(OpenFile& file, const PieceLimits& limits, std::span<std::uint8_t> buffer,
                     Crc32Accumulator& crc, RunListener* progress) {
  // `crc` may hold earlier bytes, which the limit leaves out: with 100 held and a length of 50,
  // reading ends at 150.
  const std::uint64_t start = crc.Length();
  if (limits.offset && !file.MoveTo(*limits.offset)) return PiecesEnd::ReadFailed;
  for (std::uint64_t reads = 0; reads < limits.reads; ++reads) {
    const std::uint64_t done = crc.Length() - start;
    if (done >= limits.length) return PiecesEnd::LimitReached;
    const auto piece = buffer.first(
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), limits.length - done)));
    const std::ptrdiff_t delivered = file.Read(piece);
    // Only a read of nothing ends the file; a short one just leads to the next read.
    if (delivered == 0) return PiecesEnd::FileEnded;
    if (delivered < 0) return PiecesEnd::ReadFailed;
    crc.Add(piece.first(static_cast<std::size_t>(delivered)));
    if (progress) {
      progress->BytesRead(static_cast<std::size_t>(delivered));
      if (progress->StopRequested()) return PiecesEnd::Stopped;
    }
  }
  return PiecesEnd::LimitReached;
}

}  // namespace sumvane
