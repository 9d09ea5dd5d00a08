#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/crc32_accumulator.h"
#include "core/piece_reading.h"
#include "core/run_listener.h"
#include "platform/file_system.h"

namespace sumvane {

// Files are read in pieces of this many bytes, one sequential pass.
inline constexpr std::size_t ReadBufferSize = 65521;  // 0xFFF1

// The one step that values a file, whatever the number of workers of the run. Reads `file`
// (CouldNotOpen when it is not open) in pieces of buffer.size() bytes up to the first read that
// delivers nothing, so size is no limit, and puts its CRC-32 into `crc`; a file that could not
// be read to its end gets 0, and the outcome tells why. The caller tests the path for existence
// first (or has it tested by the open, as OpenExistingFile does); this does not.
// `progress`, when given, hears of every read and may stop the reading after any of them.
//
// A first read that fills the buffer may be followed by many: the file's size is then told to
// `progress` (LongFile), and `cutRest(file, head)` is asked, with the bytes read so far in
// `head`, whether it takes the rest of the file to be read elsewhere. If it does (true), nothing
// comes back and `crc` is left alone: the file's value is then whoever took it.
template <class CutRest>
std::optional<ReadOutcome> ReadOpenFileInPieces(OpenFile& file, std::span<std::uint8_t> buffer,
                                                std::uint32_t& crc, RunListener* progress,
                                                CutRest cutRest) {
  crc = 0;
  if (!file.IsOpen()) return ReadOutcome::CouldNotOpen;
  Crc32Accumulator value;
  bool cut = false;
  const PiecesEnd end = ReadWholeFile(file, buffer, value, progress,
                                      [&](OpenFile& open, const Crc32Accumulator& head) {
                                        if (progress) progress->LongFile(open.Size());
                                        cut = cutRest(open, head);
                                        return cut;
                                      });
  if (cut) return std::nullopt;
  const ReadOutcome outcome = OutcomeOf(end);
  if (outcome == ReadOutcome::Complete) crc = value.Value();
  return outcome;
}

// The same step for a file opened by `path` here.
template <class CutRest>
std::optional<ReadOutcome> ReadFileInPieces(FileSystem& fs, PathView path,
                                            std::span<std::uint8_t> buffer, std::uint32_t& crc,
                                            RunListener* progress, CutRest cutRest) {
  OpenFile file(fs, path);
  return ReadOpenFileInPieces(file, buffer, crc, progress, cutRest);
}

// That step for one whole file, read by the calling thread alone and never cut.
ReadOutcome ReadFileCrc32(FileSystem& fs, PathView path, std::uint32_t& crc,
                          RunListener* progress = nullptr);

}  // namespace sumvane
