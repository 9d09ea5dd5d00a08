#pragma once

#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/report.h"
#include "core/run_progress.h"
#include "platform/file_system.h"

namespace sumvane {

// The report run of sumvane-cli over `fileList`, with `jobs` workers (0: one for each processor
// the process may use, up to MaxJobs).
ReportRun RunChecksums(const PathList& fileList, FileSystem& files, OutputLines& out, unsigned jobs,
                       RunProgress* progress);

}  // namespace sumvane
