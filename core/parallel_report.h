#pragma once

#include <cstdint>

#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/report.h"
#include "core/run_progress.h"
#include "platform/file_system.h"

namespace sumvane {

// How a report run shares out its reading.
struct ParallelReading {
  // Threads reading at once, the calling one among them.
  unsigned workers = 2;
  // A file with more than this many bytes left after its first read is cut into ranges of
  // this size, which any worker may read; their values are joined in order.
  std::uint64_t rangeBytes = std::uint64_t{8} << 20;
};

// The blocks, the ReportRun and the progress of ProcessFileList, with the entries shared out
// among the workers and each large file read in ranges at once. The blocks still come in the
// list's order, each as soon as it and all before it are done. `out` and `progress` are
// called on the calling thread only, `fs` on every worker.
//
// A file is valued as by one sequential pass: a range that comes back short means the file
// ended there, and what was written past the size it had when it was cut is read after the
// ranges, up to the first read that delivers nothing. A read that fails in any range gives 0.
ReportRun ProcessFileListInParallel(const PathList& fileList, FileSystem& fs, OutputLines& out,
                                    const ParallelReading& reading,
                                    RunProgress* progress = nullptr);

}  // namespace sumvane
