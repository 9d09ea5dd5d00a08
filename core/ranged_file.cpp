#include "core/ranged_file.h"

#include <algorithm>

namespace sumvane {

RangedFile::RangedFile(OpenFile file, const Crc32Accumulator& head, std::uint64_t size)
    : file_(std::move(file)), head_(head), size_(size) {}

std::unique_ptr<RangedFile> RangedFile::Cut(OpenFile& file, const Crc32Accumulator& head,
                                            std::uint64_t rangeBytes) {
  const std::optional<std::uint64_t> size = file.Size();
  rangeBytes = std::max<std::uint64_t>(rangeBytes, 1);
  if (!size || *size <= head.Length() || *size - head.Length() <= rangeBytes) return nullptr;
  std::unique_ptr<RangedFile> ranged(new RangedFile(std::move(file), head, *size));
  for (std::uint64_t begin = head.Length(); begin < *size; begin += rangeBytes) {
    ranged->ranges_.push_back({begin, std::min(begin + rangeBytes, *size), {}});
  }
  return ranged;
}

void RangedFile::ReadRange(std::size_t index, std::span<std::uint8_t> buffer,
                           RunListener* progress) {
  Range& range = ranges_[index];
  OpenFile own = file_.Reopen();
  range.ending = own.IsOpen() ? ReadPieces(own, PieceLimits::Range(range.begin, range.end), buffer,
                                           range.crc, progress)
                              : PiecesEnd::ReadFailed;
}

ReadOutcome RangedFile::Finish(std::span<std::uint8_t> buffer, RunListener* progress,
                               std::uint32_t& crc) {
  crc = 0;
  for (const Range& range : ranges_) {
    if (range.ending == PiecesEnd::ReadFailed || range.ending == PiecesEnd::Stopped) {
      return OutcomeOf(range.ending);
    }
  }
  Crc32Accumulator value = head_;
  bool ended = false;
  for (const Range& range : ranges_) {
    value.Join(range.crc);
    ended = range.crc.Length() < range.end - range.begin;
    if (ended) break;
  }
  if (!ended) {
    // Whatever was written past the size the file had when it was cut.
    const PiecesEnd end = ReadPieces(file_, PieceLimits::From(size_), buffer, value, progress);
    if (OutcomeOf(end) != ReadOutcome::Complete) return OutcomeOf(end);
  }
  crc = value.Value();
  return ReadOutcome::Complete;
}

}  // namespace sumvane
