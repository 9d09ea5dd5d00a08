#pragma once

#include <string_view>

#include "cli/file_services.h"
#include "cli/progress_line.h"
#include "cli/text_sink.h"
#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/report.h"
#include "platform/file_system.h"

namespace sumvane {

// What the one run of sumvane-cli came to, for the report that presents it.
struct CliRun {
  ReportResult report;         // a result for every entry of the list
  bool everyFileRead = false;  // every path named a file, and every file was read to its end
  bool namesShared = false;    // two files of the list whose blocks the updater cannot tell apart
};

// How sumvane-cli runs.
struct CliRunOptions {
  // Workers; 0: as the disks of the files allow, one for each processor the process may use (up
  // to MaxJobs) unless a disk seeks.
  unsigned jobs = 0;
  std::u16string_view localVersion = LocalVersionPlaceholder;  // what follows each checksum
  bool everyPathTaken = true;  // no path named nothing or was left out for its name
};

// The threads of a run with -j `jobs` (0: none given): as many, or one for each processor the
// process may use, up to MaxJobs.
unsigned ThreadsForJobs(unsigned jobs);

// The report run of sumvane-cli over `fileList`, for a plain run and the data commands alike:
// the blocks go to `blocks` as they come, `progress` (on a terminal) hears of the run and is
// wiped at its end, and then `err` is told each path that was passed over and why (`disk`
// tells a folder from nothing at all), each file that could not be read (shown as 0), and
// every two files whose names the updater cannot tell apart.
// A path that named nothing is as much a failure as a file that could not be read: a build
// script with a mistyped name must not go on with a block missing.
CliRun RunChecksums(const PathList& fileList, const CliRunOptions& options, FileSystem& files,
                    FileServices& disk, OutputLines& blocks, ProgressLine* progress, TextSink& err);

}  // namespace sumvane
