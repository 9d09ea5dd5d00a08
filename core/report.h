#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_checksum.h"
#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/run_progress.h"
#include "platform/file_system.h"

namespace sumvane {

// Follows every checksum; the updater fills in the file's local version there.
inline constexpr std::u16string_view LocalVersionPlaceholder = u"={LOCALVERSION?}";

// The part of `path` after its last separator; the whole path where there is none.
std::u16string_view FileNameOf(PathView path, std::u16string_view separators = FileNameSeparators);

// "891568578={LOCALVERSION?}": the value in ASCII decimal digits, whatever the locale.
std::u16string ChecksumLine(std::uint32_t crc);

// The three lines of one file's block: "[name]", the checksum line, an empty line.
void AppendReportBlock(OutputLines& out, PathView path, std::uint32_t crc);

// What a report run did besides its blocks.
struct ReportRun {
  std::size_t blocks = 0;
  std::vector<Path> passedOver;  // no longer an existing file: no block
  std::vector<Path> unreadable;  // a block with 0, which is not the file's checksum
  bool stopped = false;          // at the listener's request, before the list's end

  // The entries of the list that were dealt with: a block or passed over.
  std::size_t EntriesDone() const { return blocks + passedOver.size(); }
};

// The entries of `fileList` that `run` gave a block, in the list's order: all but those it passed
// over (stopped runs aside, which give none to the entries after the stop).
PathList PathsWithBlocks(const PathList& fileList, const ReportRun& run);

// What became of one entry of the list.
struct EntryResult {
  bool passedOver = false;  // then there is no value
  ReadOutcome outcome = ReadOutcome::Complete;
  std::uint32_t crc = 0;
};

// Appends the entry's block, when it has one, as one batch of changes, and notes in `run` what
// the entry came to. The block shows `result.crc` only when the file was read to its end, 0
// otherwise, whatever the reading left in it.
void RecordEntry(ReportRun& run, OutputLines& out, PathView path, const EntryResult& result);

// The checksum of one existing file for a report run, as ReadFileCrc32 gives it.
using FileChecksum =
    std::function<ReadOutcome(PathView path, std::uint32_t& crc, RunProgress* progress)>;

// How a report run reads.
struct RunReading {
  // Threads reading at once, the calling one among them; with one, the run starts no thread
  // and cuts no file.
  unsigned workers = 1;
  // With more than one worker, a file with more than this many bytes left after its first read
  // is cut into ranges of this size, which any worker may read, and valued as one sequential
  // pass would value it (see RangedFile).
  std::uint64_t rangeBytes = std::uint64_t{8} << 20;
  // Whole files through this, when given, in place of ReadFileInPieces: for a caller that
  // values files its own way over that step. Such files are never cut.
  const FileChecksum* checksum = nullptr;
};

// The report run: appends one block for every entry of `fileList`, in its order, that still
// names an existing file in `fs`; each block is one batch of changes, shown as soon as it and
// all before it are done. The entries are shared out among the workers of `reading`. `out` and
// `progress` are called on the calling thread only, `fs` on every worker. `progress`, when
// given, hears of every entry and every read, and of every file that takes more than one read
// (LongFile); when it asks to stop, the run ends before the next entry or after the current
// read, the blocks recorded up to the entry then being read stay, and nothing after it is
// recorded, since a value of part of a file would be wrong.
ReportRun ProcessFileList(const PathList& fileList, FileSystem& fs, OutputLines& out,
                          RunProgress* progress = nullptr, const RunReading& reading = {});

}  // namespace sumvane
