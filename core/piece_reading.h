#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "core/crc32_accumulator.h"
#include "core/run_listener.h"
#include "platform/file_system.h"

namespace sumvane {

// What one loop of reads covers.
struct PieceLimits {
  static constexpr std::uint64_t None = std::numeric_limits<std::uint64_t>::max();
  // From this offset on (the file is moved there once); without one, from where it stands.
  std::optional<std::uint64_t> offset;
  std::uint64_t length = None;  // at most this many bytes
  std::uint64_t reads = None;   // at most this many reads that deliver bytes

  static PieceLimits All() { return {}; }
  static PieceLimits Reads(std::uint64_t count) {
    PieceLimits limits;
    limits.reads = count;
    return limits;
  }
  static PieceLimits From(std::uint64_t offset) {
    PieceLimits limits;
    limits.offset = offset;
    return limits;
  }
  static PieceLimits Range(std::uint64_t begin, std::uint64_t end) {
    PieceLimits limits;
    limits.offset = begin;
    limits.length = end - begin;
    return limits;
  }
};

// Why a loop of reads ended.
enum class PiecesEnd {
  FileEnded,     // a read delivered nothing: the file ends where the loop stopped
  LimitReached,  // all the length or the reads that the limits allow
  ReadFailed,    // never retried: a failing device would otherwise hold the run forever
  Stopped,       // `progress` asked to stop after a read
};

enum class ReadOutcome {
  Complete,      // read to its end: the value is the file's CRC-32
  CouldNotOpen,  // the value is 0
  ReadFailed,    // a read failed after the open: reading stopped there, the value is 0
  Stopped,       // the progress listener asked to stop: no value, the file was not read whole
};

// What a file read whole comes to when the loop ended so.
ReadOutcome OutcomeOf(PiecesEnd end);

// The one loop that reads files: reads of at most buffer.size() bytes, each added to `crc`
// and told to `progress`, until one of the PiecesEnd. What was read is crc.Length() less what
// it held before.
PiecesEnd ReadPieces(OpenFile& file, const PieceLimits& limits, std::span<std::uint8_t> buffer,
                     Crc32Accumulator& crc, RunListener* progress);

// Reads a whole file from where it stands. A first read that fills the buffer may be followed
// by many: then `afterFullFirstRead(file, crc)` is asked first, and when it takes the rest of
// the file elsewhere (true) the reading ends there with LimitReached.
template <class AfterFullFirstRead>
PiecesEnd ReadWholeFile(OpenFile& file, std::span<std::uint8_t> buffer, Crc32Accumulator& crc,
                        RunListener* progress, AfterFullFirstRead afterFullFirstRead) {
  const std::uint64_t start = crc.Length();
  const PiecesEnd end = ReadPieces(file, PieceLimits::Reads(1), buffer, crc, progress);
  if (end != PiecesEnd::LimitReached) return end;
  if (crc.Length() - start == buffer.size() && afterFullFirstRead(file, std::as_const(crc))) {
    return PiecesEnd::LimitReached;
  }
  return ReadPieces(file, PieceLimits::All(), buffer, crc, progress);
}

}  // namespace sumvane
