/*
 * Values a large file in parts: Cut lays out the ranges behind the bytes already read, ReadRange
 * fills in one range's CRC and ending, and Finish joins them onto the head's value. Finish reads
 * every range's ending without a lock, so all ranges must be done before it runs.
 */
#include "core/ranged_file.h"

#include <algorithm>

namespace sumvane {

RangedFile::RangedFile(FileSystem& fs, const Crc32Accumulator& head, std::uint64_t size)
    : fs_(fs), head_(head), size_(size) {}

std::unique_ptr<RangedFile> RangedFile::Cut(OpenFile& file, PathView path,
                                            const Crc32Accumulator& head,
                                            std::uint64_t rangeBytes) {
  const std::optional<std::uint64_t> size = file.Size();
  // With a range size of 0 the loop that lays out the ranges would never move on.
  rangeBytes = std::max<std::uint64_t>(rangeBytes, 1);
  // The sizes are unsigned, so the head must be known to be the smaller before it is subtracted.
  if (!size || *size <= head.Length() || *size - head.Length() <= rangeBytes) return nullptr;
  // The file system is taken from `file` here, before the handle may be moved away below.
  std::unique_ptr<RangedFile> ranged(new RangedFile(file.System(), head, *size));
  ranged->identity_ = file.IdentityForOpeningAgain();
  if (ranged->identity_) {
    ranged->path_ = Path(path);
  } else {
    ranged->file_.emplace(std::move(file));
  }
  for (std::uint64_t begin = head.Length(); begin < *size; begin += rangeBytes) {
    // With a head of 10 bytes, a size of 35 and ranges of 10, this gives 10-20, 20-30 and 30-35.
    ranged->ranges_.push_back({begin, std::min(begin + rangeBytes, *size), {}});
  }
  return ranged;
}

OpenFile RangedFile::OpenOwn() {
  if (identity_) return OpenFile(fs_, fs_.OpenSameFile(path_, *identity_));
  return file_->Reopen();
}

void RangedFile::ReadRange(std::size_t index, std::span<std::uint8_t> buffer,
                           RunListener* progress) {
  Range& range = ranges_[index];
  OpenFile own = OpenOwn();
  range.ending = own.IsOpen() ? ReadPieces(own, PieceLimits::Range(range.begin, range.end), buffer,
                                           range.crc, progress)
                              : PiecesEnd::ReadFailed;
}

ReadOutcome RangedFile::Finish(std::span<std::uint8_t> buffer, RunListener* progress,
                               std::uint32_t& crc) {
  crc = 0;
  for (const Range& range : ranges_) {
    // Checked before any joining: the first such range in file order decides the outcome, and
    // `crc` stays 0.
    if (range.ending == PiecesEnd::ReadFailed || range.ending == PiecesEnd::Stopped) {
      return OutcomeOf(range.ending);
    }
  }
  Crc32Accumulator value = head_;
  bool ended = false;
  for (const Range& range : ranges_) {
    value.Join(range.crc);
    // A range of 10 bytes that brought 4 ends the file there; later ranges are not joined, since
    // their bytes would not follow on.
    ended = range.crc.Length() < range.end - range.begin;
    if (ended) break;
  }
  if (!ended) {
    // Whatever was written past the size the file had when it was cut.
    std::optional<OpenFile> own;
    OpenFile& file = file_ ? *file_ : own.emplace(OpenOwn());
    if (!file.IsOpen()) return ReadOutcome::ReadFailed;
    const PiecesEnd end = ReadPieces(file, PieceLimits::From(size_), buffer, value, progress);
    if (OutcomeOf(end) != ReadOutcome::Complete) return OutcomeOf(end);
  }
  crc = value.Value();
  return ReadOutcome::Complete;
}

}  // namespace sumvane
