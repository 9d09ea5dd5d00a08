#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/crc32_accumulator.h"
#include "core/piece_reading.h"
#include "core/run_listener.h"
#include "platform/file_system.h"

namespace sumvane {

// A large file read as ranges, each by whichever worker takes it, through a handle of its own;
// the ranges' values are joined in order onto the value of the bytes before them. The file is
// valued as one sequential pass would value it: a range that comes back short means the file
// ended there, and what was written past the size the file had when it was cut is read after
// the ranges, up to the first read that delivers nothing. A read that fails in any range gives
// the file no value. Where the file system lets no handle cross threads, the handle the file
// was cut from stays with its opener, and each range opens the file anew by its path: a path
// that names another file by then fails the file as a failed read does.
class RangedFile {
 public:
  // After the first read of `file`, opened as `path`, whose bytes `head` holds: cuts the rest,
  // up to the size the file has now, into ranges of `rangeBytes`, and takes the file over where
  // handles may cross threads. Nothing, and the file left to the caller, when that leaves at
  // most one range.
  static std::unique_ptr<RangedFile> Cut(OpenFile& file, PathView path,
                                         const Crc32Accumulator& head, std::uint64_t rangeBytes);

  std::size_t RangeCount() const { return ranges_.size(); }
  // Reads range `index`; on any thread, each range once. The caller counts the ranges read,
  // under a lock of its own that orders every range's result before the Finish.
  void ReadRange(std::size_t index, std::span<std::uint8_t> buffer, RunListener* progress);
  // Once every range is read: joins them, reads what lies past them, and gives the file's
  // outcome and, when it is complete, its value.
  ReadOutcome Finish(std::span<std::uint8_t> buffer, RunListener* progress, std::uint32_t& crc);

 private:
  struct Range {
    std::uint64_t begin;
    std::uint64_t end;
    Crc32Accumulator crc;
    PiecesEnd ending = PiecesEnd::LimitReached;
  };

  RangedFile(FileSystem& fs, const Crc32Accumulator& head, std::uint64_t size);
  // A handle of the calling thread's own on the file.
  OpenFile OpenOwn();

  FileSystem& fs_;
  // Either the file's path and identity, for each reader to open it anew, or the file itself.
  Path path_;
  std::optional<FileSystem::FileIdentity> identity_;
  std::optional<OpenFile> file_;
  Crc32Accumulator head_;
  std::uint64_t size_;
  std::vector<Range> ranges_;
};

}  // namespace sumvane
