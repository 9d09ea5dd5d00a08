#include "cli/run_checksums.h"

#include <algorithm>

#include "cli/command_line.h"
#include "platform/processor_count.h"

namespace sumvane {

ReportRun RunChecksums(const PathList& fileList, FileSystem& files, OutputLines& out, unsigned jobs,
                       RunProgress* progress) {
  if (jobs == 0) jobs = std::min(UsableProcessorCount(), MaxJobs);
  RunReading reading;
  reading.workers = jobs;
  return ProcessFileList(fileList, files, out, progress, reading);
}

}  // namespace sumvane
