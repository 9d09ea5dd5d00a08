#pragma once

#include <cstdint>
#include <optional>

#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/report.h"
#include "core/run_progress.h"
#include "platform/file_system.h"

namespace sumvane {

// How a report run reads: how many workers, and how it values a whole file.
struct RunReading {
  // Threads reading at once, the calling one among them; with one, the run starts no thread.
  unsigned workers = 1;
  // Whole files through this, when given; never cut.
  const FileChecksum* checksum = nullptr;
  // Otherwise a file with more than this many bytes left after its first read is cut into
  // ranges of this size, which any worker may read.
  std::uint64_t rangeBytes = std::uint64_t{8} << 20;
};

// The one report run: the entries of `fileList` shared out among the workers, each large file
// read in ranges at once, and the blocks recorded in the list's order, each as soon as it and
// all before it are done. `out` and `progress` are called on the calling thread only, `fs` on
// every worker. `progress` may stop the run: the blocks recorded up to the entry then being
// read stay, and nothing after it is recorded.
ReportRun RunReport(const PathList& fileList, FileSystem& fs, OutputLines& out,
                    const RunReading& reading, RunProgress* progress);

}  // namespace sumvane
