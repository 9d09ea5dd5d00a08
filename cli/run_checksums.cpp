#include "cli/run_checksums.h"

#include <algorithm>

#include "cli/command_line.h"
#include "core/parallel_report.h"
#include "platform/processor_count.h"

namespace sumvane {

ReportRun RunChecksums(const PathList& fileList, FileSystem& files, OutputLines& out, unsigned jobs,
                       RunProgress* progress) {
  if (jobs == 0) jobs = std::min(UsableProcessorCount(), MaxJobs);
  return jobs == 1 ? ProcessFileList(fileList, files, out, progress)
                   : ProcessFileListInParallel(fileList, files, out, {jobs}, progress);
}

}  // namespace sumvane
