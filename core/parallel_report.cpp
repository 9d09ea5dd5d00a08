/*
 * Runs a report through RunReport with the caller's worker count and range size, leaving the other
 * reading settings at their defaults.
 */
#include "core/parallel_report.h"

#include "core/report_engine.h"

namespace sumvane {

ReportRun ProcessFileListInParallel(const PathList& fileList, FileSystem& fs, OutputLines& out,
                                    const ParallelReading& reading, RunProgress* progress) {
  RunReading run;
  run.workers = reading.workers;
  run.rangeBytes = reading.rangeBytes;
  return RunReport(fileList, fs, out, run, progress);
}

}  // namespace sumvane
