#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/piece_reading.h"
#include "core/report.h"
#include "core/run_listener.h"
#include "platform/file_system.h"

namespace sumvane {

// The checksum of one existing file for a report run, as ReadFileCrc32 gives it.
using FileChecksum =
    std::function<ReadOutcome(PathView path, std::uint32_t& crc, RunListener* progress)>;

// How a report run reads, and how its blocks end.
struct ReportOptions {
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
  // What follows each block's checksum: the updater's placeholder, or a release's version.
  std::u16string_view localVersion = LocalVersionPlaceholder;
  // Whether the calling thread reads too, as one of the workers. A window's thread must not:
  // any call into a file system may wait for minutes on a share that stopped answering. Without
  // it the workers are threads of the run's own, and the calling thread records the blocks,
  // tells the progress and hears the stop; a run stopped before its end then returns at once,
  // leaving a worker still waiting in the system to drop what it brings back, and `fs` must
  // outlive such a worker (the program's own file system does).
  bool callingThreadReads = true;
  // Where given, `workers` is the most, and the run reads as many files at once as the disks of
  // its files allow (see ReadersFor): one where a disk seeks, `workers` where none does, and
  // this many where one cannot tell. The disks are asked on a reader where the calling thread
  // does not read, since the question may wait on a share like any call into a file system.
  std::optional<unsigned> workersOnAnUnknownDisk = std::nullopt;
};

// The report run: appends one block for every entry of `fileList`, in its order, that still
// names an existing file in `fs`; each block is one batch of changes, shown as soon as it and
// all before it are done. The entries are shared out among the workers of `reading`. `out` and
// `progress` are called on the calling thread only, `fs` on every worker. `progress`, when
// given, hears of every entry and every read, and of every file that takes more than one read
// (LongFile); when it asks to stop, the run ends before the next entry or after the current
// read, the blocks recorded up to the entry then being read stay, and nothing after it is
// recorded, since a value of part of a file would be wrong. While the calling thread waits for
// other workers, `progress` hears Waiting at least as often as its UntilWaiting says.
ReportResult ProcessFileList(const PathList& fileList, FileSystem& fs, OutputLines& out,
                             RunListener* progress = nullptr, const ReportOptions& reading = {});

// The names of `names` that still name existing files in `fs`, in their order: the existence
// tests of a report run, made as it makes them (on workers of the run's own where `testing`
// says the calling thread does not read), and nothing read. Nothing when `progress` stopped it.
std::optional<PathList> ExistingFiles(PathList names, FileSystem& fs, RunListener* progress,
                                      const ReportOptions& testing);

}  // namespace sumvane
